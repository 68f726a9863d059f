#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// The tokens of CSS Syntax Level 3, with comments kept as tokens of their
// own: a palette takes its headings and captions from them.
enum class TCssTokenType {
    Ident,
    Function, // text: the name, without its "("
    AtKeyword,
    Hash,
    String,
    BadString,
    Url,
    BadUrl,
    Delim,
    Number,
    Percentage,
    Dimension, // text: the unit
    Whitespace,
    Cdo,
    Cdc,
    Colon,
    Semicolon,
    Comma,
    OpenSquare,
    CloseSquare,
    OpenParen,
    CloseParen,
    OpenCurly,
    CloseCurly,
    Comment, // text: what stands between "/*" and "*/"
};

struct TCssToken {
    TCssTokenType type = TCssTokenType::Delim;
    QString text;      // the name, value, delimiter, unit or comment, escapes resolved
    double number = 0; // Number, Percentage and Dimension
    int line = 1;      // where the token begins
    int endLine = 1;   // where it ends (a comment or string may span lines)
};

struct TCssTokens {
    std::vector<TCssToken> tokens;
    // The line of a comment the text ends inside, 0 when every comment is closed.
    int openCommentLine = 0;
};

TCssTokens TokenizeCss(QStringView text);
