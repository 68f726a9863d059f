<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TCollectionPanel</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Color Collection (Right-Click for Menu)</source>
        <translation>Farbsammlung (Rechtsklick für das Menü)</translation>
    </message>
    <message>
        <source>Color collection</source>
        <translation>Farbsammlung</translation>
    </message>
    <message>
        <source>Enter recalls a color, F2 renames, Delete deletes, the Menu key opens the menu</source>
        <translation>Eingabe holt eine Farbe zurück, F2 benennt um, Entf löscht, die Menütaste öffnet das Menü</translation>
    </message>
    <message>
        <source>Add Bookmark</source>
        <translation>Lesezeichen hinzufügen</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Delete Color Item</source>
        <translation>Farbeintrag löschen</translation>
    </message>
    <message>
        <source>Clear Color Items</source>
        <translation>Farbeinträge leeren</translation>
    </message>
    <message>
        <source>Create Color Sheet...</source>
        <translation>Farbblatt erstellen...</translation>
    </message>
    <message>
        <source>Export Palette...</source>
        <translation>Palette exportieren...</translation>
    </message>
    <message>
        <source>Import Palette...</source>
        <translation>Palette importieren...</translation>
    </message>
    <message>
        <source>Add Color to Collection</source>
        <translation>Farbe zur Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>Name the color</source>
        <translation>Benennen Sie die Farbe</translation>
    </message>
    <message>
        <source>Bookmark Name</source>
        <translation>Name des Lesezeichens</translation>
    </message>
    <message>
        <source>Rename Item</source>
        <translation>Eintrag umbenennen</translation>
    </message>
    <message>
        <source>Color/Bookmark Name</source>
        <translation>Name der Farbe/des Lesezeichens</translation>
    </message>
    <message>
        <source>Clear all?</source>
        <translation>Alles leeren?</translation>
    </message>
    <message>
        <source>Save Color Sheet</source>
        <translation>Farbblatt speichern</translation>
    </message>
    <message>
        <source>HTML (*.html)</source>
        <translation>HTML (*.html)</translation>
    </message>
    <message>
        <source>GIMP Palette (*.gpl)</source>
        <translation>GIMP-Palette (*.gpl)</translation>
    </message>
    <message>
        <source>Adobe Swatch Exchange (*.ase)</source>
        <translation>Adobe Swatch Exchange (*.ase)</translation>
    </message>
    <message>
        <source>CSS Custom Properties (*.css)</source>
        <translation>Benutzerdefinierte CSS-Eigenschaften (*.css)</translation>
    </message>
    <message>
        <source>Huelark JSON Palette (*.json)</source>
        <translation>Huelark-JSON-Palette (*.json)</translation>
    </message>
    <message>
        <source>Export Palette</source>
        <translation>Palette exportieren</translation>
    </message>
    <message>
        <source>Import Palette</source>
        <translation>Palette importieren</translation>
    </message>
    <message>
        <source>Palettes (*.gpl *.ase *.css *.json)</source>
        <translation>Paletten (*.gpl *.ase *.css *.json)</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 hinzugefügt</translation>
    </message>
    <message>
        <source>Rename %1 to %2</source>
        <translation>%1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>Renamed to %1</source>
        <translation>Umbenannt in %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>%1 deleted</source>
        <translation>%1 gelöscht</translation>
    </message>
    <message>
        <source>The collection was cleared</source>
        <translation>Die Sammlung wurde geleert</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>%1 verschieben</translation>
    </message>
    <message>
        <source>%1 moved to position %2 of %3</source>
        <translation>%1 an Position %2 von %3 verschoben</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederholt: %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>%1 importieren</translation>
    </message>
    <message>
        <source>1 color</source>
        <translation>1 Farbe</translation>
    </message>
    <message>
        <source>%1 colors</source>
        <translation>%1 Farben</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>1 heading</source>
        <translation>1 Überschrift</translation>
    </message>
    <message>
        <source>%1 headings</source>
        <translation>%1 Überschriften</translation>
    </message>
    <message>
        <source>%1 imported</source>
        <translation>%1 importiert</translation>
    </message>
    <message>
        <source>%1 imported from %2; Huelark left out:
%3</source>
        <translation>%1 aus %2 importiert; Huelark hat ausgelassen:
%3</translation>
    </message>
    <message>
        <source>Collection hidden</source>
        <translation>Sammlung ausgeblendet</translation>
    </message>
    <message>
        <source>Collection shown, %1</source>
        <translation>Sammlung eingeblendet, %1</translation>
    </message>
</context>
<context>
    <name>TColorPanel</name>
    <message>
        <source>RGB Color Values (Click to copy)</source>
        <translation>RGB-Farbwerte (Klicken zum Kopieren)</translation>
    </message>
    <message>
        <source>Copy RGB notation</source>
        <translation>RGB-Schreibweise kopieren</translation>
    </message>
    <message>
        <source>RGB values</source>
        <translation>RGB-Werte</translation>
    </message>
    <message>
        <source>HTML Color Value (Click to copy)</source>
        <translation>HTML-Farbwert (Klicken zum Kopieren)</translation>
    </message>
    <message>
        <source>Copy HTML notation</source>
        <translation>HTML-Schreibweise kopieren</translation>
    </message>
    <message>
        <source>HTML value</source>
        <translation>HTML-Wert</translation>
    </message>
    <message>
        <source>Pascal TColor Value (Click to copy)</source>
        <translation>Pascal-TColor-Wert (Klicken zum Kopieren)</translation>
    </message>
    <message>
        <source>Copy Pascal notation</source>
        <translation>Pascal-Schreibweise kopieren</translation>
    </message>
    <message>
        <source>Pascal TColor value</source>
        <translation>Pascal-TColor-Wert</translation>
    </message>
    <message>
        <source>C/C++/Java Hex Value (Click to copy)</source>
        <translation>C/C++/Java-Hexwert (Klicken zum Kopieren)</translation>
    </message>
    <message>
        <source>Copy C hex notation</source>
        <translation>C-Hex-Schreibweise kopieren</translation>
    </message>
    <message>
        <source>C/C++/Java hex value</source>
        <translation>C/C++/Java-Hexwert</translation>
    </message>
    <message>
        <source>CMYK Value (click to copy)</source>
        <translation>CMYK-Wert (Klicken zum Kopieren)</translation>
    </message>
    <message>
        <source>Copy CMYK notation</source>
        <translation>CMYK-Schreibweise kopieren</translation>
    </message>
    <message>
        <source>CMYK values</source>
        <translation>CMYK-Werte</translation>
    </message>
    <message>
        <source>Numerical Color Value (Click to copy)</source>
        <translation>Numerischer Farbwert (Klicken zum Kopieren)</translation>
    </message>
    <message>
        <source>Copy color number</source>
        <translation>Farbnummer kopieren</translation>
    </message>
    <message>
        <source>Color number</source>
        <translation>Farbnummer</translation>
    </message>
    <message>
        <source>Color (DblClick for Color Dialog)</source>
        <translation>Farbe (Doppelklick für den Farbdialog)</translation>
    </message>
    <message>
        <source>Current Color</source>
        <translation>Aktuelle Farbe</translation>
    </message>
    <message>
        <source>Add to Collection</source>
        <translation>Zur Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>Tweak Color...</source>
        <translation>Farbe anpassen...</translation>
    </message>
    <message>
        <source>Lookup THECOLORAPI...</source>
        <translation>Bei THECOLORAPI nachschlagen...</translation>
    </message>
    <message>
        <source>Copy as</source>
        <translation>Kopieren als</translation>
    </message>
    <message>
        <source>Space or Enter opens the color dialog; the Menu key opens the copy formats</source>
        <translation>Leertaste oder Eingabe öffnet den Farbdialog; die Menütaste öffnet die Kopierformate</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Aktuelle Farbe</translation>
    </message>
    <message>
        <source>AA</source>
        <translation>AA</translation>
    </message>
    <message>
        <source>AA large</source>
        <translation>AA groß</translation>
    </message>
    <message>
        <source>AAA</source>
        <translation>AAA</translation>
    </message>
    <message>
        <source>Contrast with %1: %2:1 (%3)</source>
        <translation>Kontrast zu %1: %2:1 (%3)</translation>
    </message>
    <message>
        <source>below every WCAG level</source>
        <translation>unter jeder WCAG-Stufe</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>outside sRGB</source>
        <translation>außerhalb sRGB</translation>
    </message>
    <message>
        <source>The display shows this color beyond sRGB: the values are the nearest in sRGB, and &quot;Copy as&quot; OKLCH, OKLab and Display P3 give it as it is</source>
        <translation>Der Bildschirm zeigt diese Farbe jenseits von sRGB: die Werte sind die nächsten in sRGB, und „Kopieren als“ OKLCH, OKLab und Display P3 geben sie unverändert wieder</translation>
    </message>
    <message>
        <source>As on Screen</source>
        <translation>Wie auf dem Bildschirm</translation>
    </message>
    <message>
        <source>In sRGB</source>
        <translation>In sRGB</translation>
    </message>
    <message>
        <source>Display Profile...</source>
        <translation>Bildschirmprofil...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>near %1</source>
        <translation>nahe %1</translation>
    </message>
    <message>
        <source>%1, outside sRGB</source>
        <translation>%1, außerhalb sRGB</translation>
    </message>
    <message>
        <source>%1 (CSS), %2 (xkcd)</source>
        <translation>%1 (CSS), %2 (xkcd)</translation>
    </message>
    <message>
        <source>CSS</source>
        <translation>CSS</translation>
    </message>
    <message>
        <source>xkcd</source>
        <translation>xkcd</translation>
    </message>
    <message>
        <source>Profile: %1 (from %2)</source>
        <translation>Profil: %1 (aus %2)</translation>
    </message>
    <message>
        <source>Profile of %1 left out: %2</source>
        <translation>Profil aus %1 ausgelassen: %2</translation>
    </message>
    <message>
        <source>No display profile: values as on screen</source>
        <translation>Kein Bildschirmprofil: Werte wie auf dem Bildschirm</translation>
    </message>
    <message>
        <source>Display Profile</source>
        <translation>Bildschirmprofil</translation>
    </message>
    <message>
        <source>ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)</source>
        <translation>ICC-Profile (*.icc *.icm *.ICC *.ICM);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 cannot serve as the display&apos;s profile: %2</source>
        <translation>%1 kann nicht als Profil des Bildschirms dienen: %2</translation>
    </message>
    <message>
        <source>Color Vision</source>
        <translation>Farbsehen</translation>
    </message>
    <message>
        <source>Tints, Shades and Harmonies</source>
        <translation>Aufhellungen, Abdunklungen und Harmonien</translation>
    </message>
    <message>
        <source>Current color %1, %2, %3</source>
        <translation>Aktuelle Farbe %1, %2, %3</translation>
    </message>
    <message>
        <source>APCA with %1: %2 as text on it (%3), %4 under its text (%5)</source>
        <translation>APCA mit %1: %2 als Text darauf (%3), %4 unter seinem Text (%5)</translation>
    </message>
    <message>
        <source>Tint %1</source>
        <translation>Aufhellung %1</translation>
    </message>
    <message>
        <source>Shade %1</source>
        <translation>Abdunklung %1</translation>
    </message>
    <message>
        <source>Complementary</source>
        <translation>Komplementär</translation>
    </message>
    <message>
        <source>Analogous, 30° back</source>
        <translation>Analog, 30° zurück</translation>
    </message>
    <message>
        <source>Analogous, 30° on</source>
        <translation>Analog, 30° weiter</translation>
    </message>
    <message>
        <source>Triadic, 120° back</source>
        <translation>Triadisch, 120° zurück</translation>
    </message>
    <message>
        <source>Triadic, 120° on</source>
        <translation>Triadisch, 120° weiter</translation>
    </message>
    <message>
        <source>Add All to Collection</source>
        <translation>Alle zur Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>Family of %1 (%2)</source>
        <translation>Familie von %1 (%2)</translation>
    </message>
    <message>
        <source>Copy Each Pick As</source>
        <translation>Jede Auswahl kopieren als</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Clear Recent Colors</source>
        <translation>Letzte Farben leeren</translation>
    </message>
    <message>
        <source>Recent Colors</source>
        <translation>Letzte Farben</translation>
    </message>
</context>
<context>
    <name>TColorWords</name>
    <message>
        <source>red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>white</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>greyish %1</source>
        <translation>gräuliches %1</translation>
    </message>
    <message>
        <source>dark %1</source>
        <translation>dunkles %1</translation>
    </message>
    <message>
        <source>light %1</source>
        <translation>helles %1</translation>
    </message>
    <message>
        <source>body text</source>
        <translation>Fließtext</translation>
    </message>
    <message>
        <source>large text</source>
        <translation>großer Text</translation>
    </message>
    <message>
        <source>non-text</source>
        <translation>Nicht-Text</translation>
    </message>
    <message>
        <source>no use</source>
        <translation>keine Verwendung</translation>
    </message>
    <message>
        <source>Lc %1</source>
        <translation>Lc %1</translation>
    </message>
    <message>
        <source>Protanopia</source>
        <translation>Protanopie</translation>
    </message>
    <message>
        <source>Deuteranopia</source>
        <translation>Deuteranopie</translation>
    </message>
    <message>
        <source>Tritanopia</source>
        <translation>Tritanopie</translation>
    </message>
</context>
<context>
    <name>TDisplayProfiles</name>
    <message>
        <source>the X server&apos;s %1</source>
        <translation>%1 des X-Servers</translation>
    </message>
    <message>
        <source>the X server&apos;s screen</source>
        <translation>dem Bildschirm des X-Servers</translation>
    </message>
    <message>
        <source>colord (%1)</source>
        <translation>colord (%1)</translation>
    </message>
    <message>
        <source>the display profile from %1 was left out (%2), so the values are as on screen</source>
        <translation>das Bildschirmprofil aus %1 wurde ausgelassen (%2), daher sind die Werte wie auf dem Bildschirm</translation>
    </message>
</context>
<context>
    <name>TDropperPanel</name>
    <message>
        <source>Eyedropper</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>1 Pixel</source>
        <translation>1 Pixel</translation>
    </message>
    <message>
        <source>%1 x %1 Average</source>
        <translation>%1 × %1 gemittelt</translation>
    </message>
    <message>
        <source>Color Dropper (Drag Me)</source>
        <translation>Pipette (mich ziehen)</translation>
    </message>
    <message>
        <source>Color Dropper (Click to pick from a magnified still of the screen)</source>
        <translation>Pipette (Klicken, um aus einem vergrößerten Standbild des Bildschirms aufzunehmen)</translation>
    </message>
    <message>
        <source>Color Dropper (Click: the desktop picks one color, without the magnifier)</source>
        <translation>Pipette (Klicken: der Desktop nimmt eine Farbe auf, ohne Lupe)</translation>
    </message>
    <message>
        <source>This desktop does not let programs read the screen, so the eyedropper cannot pick here</source>
        <translation>Dieser Desktop lässt Programme den Bildschirm nicht lesen, daher kann die Pipette hier nichts aufnehmen</translation>
    </message>
    <message>
        <source>Space or Enter picks where the pointer is: the arrow keys move it by one pixel (Shift: ten), plus and minus zoom, Enter takes the color, Escape cancels. With the mouse, drag from here to any pixel; the wheel zooms.</source>
        <translation>Leertaste oder Eingabe nimmt an der Zeigerposition auf: die Pfeiltasten bewegen ihn um ein Pixel (Umschalt: zehn), Plus und Minus zoomen, Eingabe übernimmt die Farbe, Escape bricht ab. Mit der Maus von hier zu einem beliebigen Pixel ziehen; das Mausrad zoomt.</translation>
    </message>
</context>
<context>
    <name>THuelark</name>
    <message>
        <source>Try &apos;huelark --help&apos; for more information.</source>
        <translation>Weitere Informationen mit »huelark --help«.</translation>
    </message>
    <message>
        <source>%1: the extension names no format Huelark writes (.gpl, .ase, .css, .json, .html)</source>
        <translation>%1: die Endung nennt kein Format, das Huelark schreibt (.gpl, .ase, .css, .json, .html)</translation>
    </message>
    <message>
        <source>Neither XDG_CONFIG_HOME nor HOME names a folder, so there is no collection to import into</source>
        <translation>Weder XDG_CONFIG_HOME noch HOME nennt einen Ordner, daher gibt es keine Sammlung, in die importiert werden kann</translation>
    </message>
    <message>
        <source>huelark: left out %1</source>
        <translation>huelark: ausgelassen: %1</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version zeigen und beenden.</translation>
    </message>
    <message>
        <source>Pick one pixel with the magnifier and print its color. Exits 1 when the pick is cancelled.</source>
        <translation>Ein Pixel mit der Lupe aufnehmen und seine Farbe ausgeben. Endet mit 1, wenn die Aufnahme abgebrochen wird.</translation>
    </message>
    <message>
        <source>name|template</source>
        <translation>Name|Vorlage</translation>
    </message>
    <message>
        <source>Print the names --format takes.</source>
        <translation>Die Namen ausgeben, die --format annimmt.</translation>
    </message>
    <message>
        <source>Write the saved collection to the file, in the format its extension names: .gpl, .ase, .css, .json, or .html for the color sheet.</source>
        <translation>Die gespeicherte Sammlung in die Datei schreiben, im Format ihrer Endung: .gpl, .ase, .css, .json oder .html für das Farbblatt.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Add a palette file (.gpl, .ase, .css, .json) to the collection: to the running window, or else to the settings file.</source>
        <translation>Eine Palettendatei (.gpl, .ase, .css, .json) zur Sammlung hinzufügen: zum laufenden Fenster, sonst zur Einstellungsdatei.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;: give a name from --list-formats or a template with placeholders such as {hex}</source>
        <translation>unbekanntes Format &apos;%1&apos;: einen Namen aus --list-formats oder eine Vorlage mit Platzhaltern wie {hex} angeben</translation>
    </message>
    <message>
        <source>no action given</source>
        <translation>keine Aktion angegeben</translation>
    </message>
    <message>
        <source>%1 is not a regular file, so it is neither read nor written</source>
        <translation>%1 ist keine reguläre Datei und wird daher weder gelesen noch geschrieben</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB, so it is neither read nor written</source>
        <translation>%1 ist größer als %2 MiB und wird daher weder gelesen noch geschrieben</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>line 1: a GIMP palette begins with &quot;GIMP Palette&quot;</source>
        <translation>Zeile 1: eine GIMP-Palette beginnt mit &quot;GIMP Palette&quot;</translation>
    </message>
    <message>
        <source>line %1: the color component %2 is not between 0 and 255</source>
        <translation>Zeile %1: der Farbanteil %2 liegt nicht zwischen 0 und 255</translation>
    </message>
    <message>
        <source>byte %1: a field runs past the end of its block or of the file</source>
        <translation>Byte %1: ein Feld reicht über das Ende seines Blocks oder der Datei hinaus</translation>
    </message>
    <message>
        <source>byte 0: not an Adobe Swatch Exchange file</source>
        <translation>Byte 0: keine Adobe-Swatch-Exchange-Datei</translation>
    </message>
    <message>
        <source>byte 4: version %1 of the format is not supported</source>
        <translation>Byte 4: Version %1 des Formats wird nicht unterstützt</translation>
    </message>
    <message>
        <source>byte %1: the block&apos;s length points past the end of the file</source>
        <translation>Byte %1: die Länge des Blocks zeigt über das Dateiende hinaus</translation>
    </message>
    <message>
        <source> (from CMYK)</source>
        <translation> (aus CMYK)</translation>
    </message>
    <message>
        <source>line %1: a comment is not closed</source>
        <translation>Zeile %1: ein Kommentar ist nicht geschlossen</translation>
    </message>
    <message>
        <source>item %1: &quot;%2&quot; is not a hex color</source>
        <translation>Eintrag %1: &quot;%2&quot; ist keine Hex-Farbe</translation>
    </message>
    <message>
        <source>item %1: rgb holds whole numbers from 0 to 255</source>
        <translation>Eintrag %1: rgb enthält ganze Zahlen von 0 bis 255</translation>
    </message>
    <message>
        <source>item %1: a color needs &quot;hex&quot;, &quot;rgb&quot; or &quot;number&quot;</source>
        <translation>Eintrag %1: eine Farbe braucht &quot;hex&quot;, &quot;rgb&quot; oder &quot;number&quot;</translation>
    </message>
    <message>
        <source>byte %1: %2</source>
        <translation>Byte %1: %2</translation>
    </message>
    <message>
        <source>the file is not a Huelark palette: it needs an object with an &quot;items&quot; list</source>
        <translation>die Datei ist keine Huelark-Palette: sie braucht ein Objekt mit einer &quot;items&quot;-Liste</translation>
    </message>
    <message>
        <source>item %1: an item is an object with a text &quot;caption&quot;</source>
        <translation>Eintrag %1: ein Eintrag ist ein Objekt mit einem Text &quot;caption&quot;</translation>
    </message>
    <message>
        <source>item %1: the type is &quot;heading&quot; or &quot;color&quot;, not &quot;%2&quot;</source>
        <translation>Eintrag %1: der Typ ist &quot;heading&quot; oder &quot;color&quot;, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 is not a palette Huelark reads: it reads .gpl, .ase, .css and .json files</source>
        <translation>%1 ist keine Palette, die Huelark liest: es liest .gpl-, .ase-, .css- und .json-Dateien</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>%1 cannot be read as a palette: %2</source>
        <translation>%1 kann nicht als Palette gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Datei &quot;%1&quot; kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Neither XDG_CONFIG_HOME nor HOME names a folder, so the collection cannot be kept in a settings file</source>
        <translation>Weder XDG_CONFIG_HOME noch HOME nennt einen Ordner, daher kann die Sammlung nicht in einer Einstellungsdatei aufbewahrt werden</translation>
    </message>
    <message>
        <source>Cannot open clipboard</source>
        <translation>Die Zwischenablage kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The desktop portal cannot pick a color here, so the eyedropper cannot work (%1)</source>
        <translation>Das Desktop-Portal kann hier keine Farbe aufnehmen, daher kann die Pipette nicht arbeiten (%1)</translation>
    </message>
    <message>
        <source>The screen could not be read</source>
        <translation>Der Bildschirm konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1. Nor does the desktop take a screenshot for Huelark (%2)</source>
        <translation>%1. Auch ein Bildschirmfoto nimmt der Desktop für Huelark nicht auf (%2)</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a %2 swatch</source>
        <translation>&quot;%1&quot;: ein %2-Farbfeld</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Ohne Gruppe</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>Kann nicht in %1 schreiben: %2</translation>
    </message>
    <message>
        <source>Stream write error: %1: %2</source>
        <translation>Fehler beim Schreiben: %1: %2</translation>
    </message>
    <message>
        <source>Unable to open %1: %2</source>
        <translation>Kann %1 nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Unable to lock %1: %2</source>
        <translation>Kann %1 nicht sperren: %2</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>Prozess %1</translation>
    </message>
    <message>
        <source>another process</source>
        <translation>ein anderer Prozess</translation>
    </message>
    <message>
        <source>no custom property holds a color</source>
        <translation>keine benutzerdefinierte Eigenschaft enthält eine Farbe</translation>
    </message>
    <message>
        <source>line %1: the channels %2 are not RGB or RGBA</source>
        <translation>Zeile %1: die Kanäle %2 sind weder RGB noch RGBA</translation>
    </message>
    <message>
        <source>line %1: expected a color as &quot;%2&quot;</source>
        <translation>Zeile %1: erwartet wurde eine Farbe als „%2“</translation>
    </message>
    <message>
        <source>red green blue alpha name</source>
        <translation>Rot Grün Blau Alpha Name</translation>
    </message>
    <message>
        <source>red green blue name</source>
        <translation>Rot Grün Blau Name</translation>
    </message>
    <message>
        <source>the transparency of one color, which came in opaque</source>
        <translation>die Transparenz einer Farbe, die deckend übernommen wurde</translation>
    </message>
    <message>
        <source>the transparency of %1 colors, which came in opaque</source>
        <translation>die Transparenz von %1 Farben, die deckend übernommen wurden</translation>
    </message>
    <message>
        <source>%1: the extension names no format Huelark reads (.gpl, .ase, .css, .json)</source>
        <translation>%1: die Endung nennt kein Format, das Huelark liest (.gpl, .ase, .css, .json)</translation>
    </message>
    <message>
        <source>Huelark picks colors from anywhere on the screen and keeps a named collection of them.
Started without arguments, it opens its window; otherwise give one action.
Exit codes: 0 done, 1 pick cancelled, 2 wrong usage (also an extension that names no format), 3 failed.</source>
        <translation>Huelark nimmt Farben von jeder Stelle des Bildschirms auf und führt eine benannte Sammlung davon.
Ohne Argumente gestartet, öffnet es sein Fenster; sonst geben Sie eine Aktion an.
Exit-Codes: 0 erledigt, 1 Aufnahme abgebrochen, 2 falscher Aufruf (auch eine Endung, die kein Format nennt), 3 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>another program changed it while it was written</source>
        <translation>ein anderes Programm hat sie geändert, während sie geschrieben wurde</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>nicht gesetzt</translation>
    </message>
    <message>
        <source>--pick needs a display, and none can be reached (DISPLAY: %1, WAYLAND_DISPLAY: %2, QT_QPA_PLATFORM: %3)</source>
        <translation>--pick braucht eine Anzeige, und keine ist erreichbar (DISPLAY: %1, WAYLAND_DISPLAY: %2, QT_QPA_PLATFORM: %3)</translation>
    </message>
    <message>
        <source>a Huelark window (process %1)</source>
        <translation>ein Huelark-Fenster (Prozess %1)</translation>
    </message>
    <message>
        <source>another import (process %1)</source>
        <translation>ein anderer Import (Prozess %1)</translation>
    </message>
    <message>
        <source>%1 has kept the settings file&apos;s lock %2 for %3 seconds</source>
        <translation>%1 hält die Sperre %2 der Einstellungsdatei seit %3 Sekunden</translation>
    </message>
    <message>
        <source>%1. No second window opens, as two would overwrite each other&apos;s collection.</source>
        <translation>%1. Es öffnet sich kein zweites Fenster, da zwei die Sammlung des jeweils anderen überschreiben würden.</translation>
    </message>
    <message>
        <source>Huelark (%1) keeps the settings file and cannot be reached on the session bus, so %2 was not imported</source>
        <translation>Huelark (%1) hält die Einstellungsdatei und ist über den Sitzungsbus nicht erreichbar, daher wurde %2 nicht importiert</translation>
    </message>
    <message>
        <source>The running Huelark (%1) did not answer within %2 seconds, so %3 was not imported: it may be stopped or busy</source>
        <translation>Das laufende Huelark (%1) hat nicht binnen %2 Sekunden geantwortet, daher wurde %3 nicht importiert: es ist vielleicht angehalten oder beschäftigt</translation>
    </message>
    <message>
        <source>The running Huelark (%1) ended before it answered, so %2 was not imported</source>
        <translation>Das laufende Huelark (%1) wurde beendet, bevor es antwortete, daher wurde %2 nicht importiert</translation>
    </message>
    <message>
        <source>The running Huelark did not import %1: %2</source>
        <translation>Das laufende Huelark hat %1 nicht importiert: %2</translation>
    </message>
    <message>
        <source>How --pick reads the color: screen (as the display shows it) or srgb (converted from the display&apos;s profile). The default is the window&apos;s choice.</source>
        <translation>Wie --pick die Farbe liest: screen (wie der Bildschirm sie zeigt) oder srgb (aus dem Profil des Bildschirms umgerechnet). Vorgabe ist die Wahl im Fenster.</translation>
    </message>
    <message>
        <source>--values goes with --pick</source>
        <translation>--values gehört zu --pick</translation>
    </message>
    <message>
        <source>--values takes screen or srgb, not &apos;%1&apos;</source>
        <translation>--values nimmt screen oder srgb, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not valid UTF-8, and Huelark takes file names and values as UTF-8: rename the file, or give a link to it whose name is</source>
        <translation>„%1“ ist kein gültiges UTF-8, und Huelark liest Dateinamen und Werte als UTF-8: Benennen Sie die Datei um oder geben Sie eine Verknüpfung darauf an, deren Name es ist</translation>
    </message>
    <message>
        <source>--help and --version go alone, without an action</source>
        <translation>--help und --version stehen allein, ohne eine Aktion</translation>
    </message>
    <message>
        <source>%1 keeps being replaced</source>
        <translation>%1 wird immer wieder ersetzt</translation>
    </message>
    <message>
        <source>Unable to replace %1, which is linked to another file: %2</source>
        <translation>%1 ist mit einer anderen Datei verknüpft und kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>no pipe to the pick (%1)</source>
        <translation>keine Pipe zum Auswählen (%1)</translation>
    </message>
    <message>
        <source>no process for the pick (%1)</source>
        <translation>kein Prozess zum Auswählen (%1)</translation>
    </message>
    <message>
        <source>With --pick: copy the color to the clipboard too, where it stays after the command has ended, until something else is copied.</source>
        <translation>Mit --pick: die Farbe auch in die Zwischenablage kopieren, wo sie nach dem Ende des Befehls bleibt, bis etwas anderes kopiert wird.</translation>
    </message>
    <message>
        <source>--copy goes with --pick</source>
        <translation>--copy gehört zu --pick</translation>
    </message>
    <message>
        <source>The format --pick and --history print: a name from --list-formats, or a template such as &apos;{r}-{g}-{b}&apos;. The default is html.</source>
        <translation>Das Format, das --pick und --history ausgeben: ein Name aus --list-formats oder eine Vorlage wie &apos;{r}-{g}-{b}&apos;. Vorgabe ist html.</translation>
    </message>
    <message>
        <source>Print the recent colors, most recent first, one a line, in --format.</source>
        <translation>Die letzten Farben ausgeben, die jüngste zuerst, eine je Zeile, im Format von --format.</translation>
    </message>
    <message>
        <source>give one action at a time: --pick, --history, --list-formats, --export or --import, each once</source>
        <translation>eine Aktion auf einmal: --pick, --history, --list-formats, --export oder --import, jede einmal</translation>
    </message>
    <message>
        <source>--format goes with --pick or --history</source>
        <translation>--format gehört zu --pick oder --history</translation>
    </message>
</context>
<context>
    <name>TIccProfile</name>
    <message>
        <source>it is larger than 4 MiB, which no display profile is</source>
        <translation>es ist größer als 4 MiB, was kein Bildschirmprofil ist</translation>
    </message>
    <message>
        <source>it is not an ICC profile</source>
        <translation>es ist kein ICC-Profil</translation>
    </message>
    <message>
        <source>the profile is damaged</source>
        <translation>das Profil ist beschädigt</translation>
    </message>
    <message>
        <source>it describes no RGB colors (a printer&apos;s profile, for one)</source>
        <translation>es beschreibt keine RGB-Farben (etwa das Profil eines Druckers)</translation>
    </message>
    <message>
        <source>it describes no display</source>
        <translation>es beschreibt keinen Bildschirm</translation>
    </message>
    <message>
        <source>Unnamed profile</source>
        <translation>Unbenanntes Profil</translation>
    </message>
</context>
<context>
    <name>TPickOverlay</name>
    <message>
        <source>The desktop gave the picking overlay neither the pointer nor the keyboard, so the pick has ended. Close what the desktop shows above it (such as the Activities overview) and pick again</source>
        <translation>Der Desktop hat dem Auswahlfenster weder den Mauszeiger noch die Tastatur gegeben, daher wurde die Auswahl beendet. Schließen Sie, was der Desktop darüber zeigt (etwa die Aktivitäten-Übersicht), und wählen Sie erneut</translation>
    </message>
</context>
<context>
    <name>TPickOverlayWindow</name>
    <message>
        <source>Pick a color</source>
        <translation>Farbe aufnehmen</translation>
    </message>
</context>
<context>
    <name>TPortalRequest</name>
    <message>
        <source>no session bus</source>
        <translation>kein Sitzungsbus</translation>
    </message>
    <message>
        <source>the desktop declined to take a screenshot</source>
        <translation>der Desktop hat das Bildschirmfoto abgelehnt</translation>
    </message>
    <message>
        <source>the screenshot %1 could not be read</source>
        <translation>das Bildschirmfoto %1 konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>%1 on the session bus belongs to another program (process %2): a later start will not find this window</source>
        <translation>%1 auf dem Sitzungsbus gehört einem anderen Programm (Prozess %2): ein späterer Start findet dieses Fenster nicht</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>the request came after the command had stopped waiting, so nothing was imported</source>
        <translation>die Anfrage kam, nachdem der Befehl nicht mehr wartete, daher wurde nichts importiert</translation>
    </message>
    <message>
        <source>the window ended before it was ready</source>
        <translation>das Fenster wurde beendet, bevor es bereit war</translation>
    </message>
    <message>
        <source>Huelark (%1) keeps the settings file and cannot be reached on the session bus</source>
        <translation>Huelark (%1) hält die Einstellungsdatei und ist über den Sitzungsbus nicht erreichbar</translation>
    </message>
    <message>
        <source>Huelark (%1) keeps the settings file but did not answer within %2 seconds: it may be stopped or busy</source>
        <translation>Huelark (%1) hält die Einstellungsdatei, hat aber nicht binnen %2 Sekunden geantwortet: es ist vielleicht angehalten oder beschäftigt</translation>
    </message>
    <message>
        <source>%1, so %2 was not imported</source>
        <translation>%1, daher wurde %2 nicht importiert</translation>
    </message>
    <message>
        <source>the window is still starting: it is waiting for you to answer its message</source>
        <translation>das Fenster startet noch: Es wartet darauf, dass Sie seine Meldung beantworten</translation>
    </message>
    <message>
        <source>%1, so the color is not among the recent ones</source>
        <translation>%1, daher steht die Farbe nicht unter den letzten Farben</translation>
    </message>
    <message>
        <source>The running Huelark (%1) did not answer within %2 seconds</source>
        <translation>Das laufende Huelark (%1) hat nicht innerhalb von %2 Sekunden geantwortet</translation>
    </message>
</context>
<context>
    <name>TTitleBar</name>
    <message>
        <source>Drag to move; drag the top or bottom edge to resize</source>
        <translation>Ziehen zum Verschieben; oberen oder unteren Rand ziehen zum Ändern der Größe</translation>
    </message>
    <message>
        <source>About Huelark</source>
        <translation>Über Huelark</translation>
    </message>
    <message>
        <source>Shrink/Expand</source>
        <translation>Verkleinern/Erweitern</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Hide the collection</source>
        <translation>Sammlung ausblenden</translation>
    </message>
    <message>
        <source>Show the collection</source>
        <translation>Sammlung einblenden</translation>
    </message>
</context>
<context>
    <name>TformAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Visit product website for more info</source>
        <translation>Mehr auf der Produktseite</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TformInput</name>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TformMain</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist kein gültiger ganzzahliger Wert</translation>
    </message>
    <message>
        <source>this Huelark keeps no settings file, so the palette would be lost when it ends</source>
        <translation>dieses Huelark führt keine Einstellungsdatei, daher ginge die Palette beim Beenden verloren</translation>
    </message>
    <message>
        <source>the import took longer than the command waited, and taking it out again failed: %1</source>
        <translation>der Import dauerte länger, als der Befehl wartete, und ihn wieder zu entfernen schlug fehl: %1</translation>
    </message>
    <message>
        <source>the import took longer than the command waited, so it was taken out again</source>
        <translation>der Import dauerte länger, als der Befehl wartete, daher wurde er wieder entfernt</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>the window is closing</source>
        <translation>das Fenster wird geschlossen</translation>
    </message>
</context>
</TS>
