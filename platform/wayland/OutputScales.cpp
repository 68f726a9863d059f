#include "platform/wayland/OutputScales.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>

#include <cmath>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int AnswerTimeoutMs = 1000;

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

bool ReadAll(int fd, char* into, size_t size)
{
    size_t got = 0;
    while (got < size) {
        pollfd answer{fd, POLLIN, 0};
        if (poll(&answer, 1, AnswerTimeoutMs) <= 0)
            return false;
        const ssize_t n = read(fd, into + got, size - got);
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

// sway's IPC: "i3-ipc", the payload's length and the message type, then the payload.
std::vector<TOutputScale> SwayOutputs()
{
    const QByteArray path = qgetenv("SWAYSOCK");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    constexpr char Magic[] = "i3-ipc";
    constexpr size_t MagicSize = sizeof Magic - 1;
    constexpr quint32 GetOutputs = 3;
    QByteArray request(Magic, MagicSize);
    const quint32 header[2] = {0, GetOutputs}; // in the machine's own byte order
    request.append(reinterpret_cast<const char*>(header), sizeof header);
    char answerHeader[MagicSize + 8];
    QByteArray payload;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        WriteAll(fd, request) && ReadAll(fd, answerHeader, sizeof answerHeader) &&
        std::memcmp(answerHeader, Magic, MagicSize) == 0) {
        quint32 length = 0;
        std::memcpy(&length, answerHeader + MagicSize, sizeof length);
        if (length < (1u << 24)) {
            payload.resize(qsizetype(length));
            if (!ReadAll(fd, payload.data(), length))
                payload.clear();
        }
    }
    close(fd);
    std::vector<TOutputScale> outputs;
    for (const QJsonValue& value : QJsonDocument::fromJson(payload).array()) {
        const QJsonObject output = value.toObject();
        if (!output.value(QLatin1String("active")).toBool())
            continue;
        const QJsonObject rect = output.value(QLatin1String("rect")).toObject();
        outputs.push_back(
            {output.value(QLatin1String("name")).toString(),
             {rect.value(QLatin1String("x")).toInt(), rect.value(QLatin1String("y")).toInt()},
             output.value(QLatin1String("scale")).toDouble(1)});
    }
    return outputs;
}

// Skips one value of the reply that we do not read.
template <typename T> void Skip(const QDBusArgument& reply)
{
    T ignored;
    reply >> ignored;
}

// A monitor's name as mutter gives it: (connector, vendor, product, serial).
QString Connector(const QDBusArgument& reply)
{
    QString connector;
    reply.beginStructure();
    reply >> connector;
    Skip<QString>(reply);
    Skip<QString>(reply);
    Skip<QString>(reply);
    reply.endStructure();
    return connector;
}

// Each monitor's current mode, by connector, from GetCurrentState's
// monitors: ((connector, vendor, product, serial), modes, properties).
QHash<QString, QSize> CurrentModes(const QDBusArgument& monitors)
{
    QHash<QString, QSize> modes;
    monitors.beginArray();
    while (!monitors.atEnd()) {
        monitors.beginStructure();
        const QString connector = Connector(monitors);
        monitors.beginArray(); // (id, width, height, refresh, preferred scale, scales, properties)
        while (!monitors.atEnd()) {
            monitors.beginStructure();
            int width = 0;
            int height = 0;
            Skip<QString>(monitors);
            monitors >> width >> height;
            Skip<double>(monitors);
            Skip<double>(monitors);
            Skip<QList<double>>(monitors);
            QVariantMap properties;
            monitors >> properties;
            monitors.endStructure();
            if (properties.value(QStringLiteral("is-current")).toBool())
                modes.insert(connector, {width, height});
        }
        monitors.endArray();
        Skip<QVariantMap>(monitors);
        monitors.endStructure();
    }
    monitors.endArray();
    return modes;
}

// mutter's GetCurrentState: (serial, monitors, logical monitors, properties).
// mutter holds a monitor's scale as a float, but lays it out at exactly its
// physical size over its whole logical size (it offers only scales that make
// that whole): the scale it draws at is that ratio.
TCompositorOutputs MutterOutputs()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Mutter.DisplayConfig"),
        QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
        QStringLiteral("org.gnome.Mutter.DisplayConfig"), QStringLiteral("GetCurrentState"));
    call.setAutoStartService(false); // elsewhere there is no mutter to start
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, AnswerTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage ||
        reply.signature() !=
            QLatin1String("ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}"))
        return {};
    const QHash<QString, QSize> modes =
        CurrentModes(reply.arguments().at(1).value<QDBusArgument>());
    TCompositorOutputs found;
    const auto logical = reply.arguments().at(2).value<QDBusArgument>();
    logical.beginArray();
    while (!logical.atEnd()) {
        TOutputScale output;
        logical.beginStructure();
        int x = 0;
        int y = 0;
        double scale = 1;
        uint transform = 0;
        logical >> x >> y >> scale >> transform;
        output.origin = {x, y};
        Skip<bool>(logical);  // primary
        logical.beginArray(); // its monitors: connector, vendor, product, serial
        while (!logical.atEnd()) {
            const QString connector = Connector(logical);
            if (output.name.isEmpty())
                output.name = connector;
        }
        logical.endArray();
        Skip<QVariantMap>(logical);
        logical.endStructure();
        // A turned monitor's mode is wide where its layout is tall.
        const QSize mode = modes.value(output.name);
        const int physical = transform % 2 ? mode.height() : mode.width();
        const long across = scale > 0 ? std::lround(physical / scale) : 0;
        output.scale = across > 0 ? double(physical) / double(across) : scale;
        found.outputs.push_back(output);
    }
    logical.endArray();
    const auto properties = qdbus_cast<QVariantMap>(reply.arguments().at(3));
    // 1 logical, 2 physical.
    found.physicalLayout = properties.value(QStringLiteral("layout-mode"), 1u).toUInt() == 2;
    return found;
}

} // namespace

TCompositorOutputs CompositorOutputs()
{
    if (std::vector<TOutputScale> sway = SwayOutputs(); !sway.empty())
        return {std::move(sway), false};
    return MutterOutputs();
}
