<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TCollectionPanel</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Color Collection (Right-Click for Menu)</source>
        <translation>Colección de colores (clic derecho para el menú)</translation>
    </message>
    <message>
        <source>Color collection</source>
        <translation>Colección de colores</translation>
    </message>
    <message>
        <source>Enter recalls a color, F2 renames, Delete deletes, the Menu key opens the menu</source>
        <translation>Intro recupera un color, F2 cambia el nombre, Supr elimina, la tecla de menú abre el menú</translation>
    </message>
    <message>
        <source>Add Bookmark</source>
        <translation>Añadir marcador</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Cambiar nombre...</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Eliminar selección</translation>
    </message>
    <message>
        <source>Delete Color Item</source>
        <translation>Eliminar elemento de color</translation>
    </message>
    <message>
        <source>Clear Color Items</source>
        <translation>Vaciar elementos de color</translation>
    </message>
    <message>
        <source>Create Color Sheet...</source>
        <translation>Crear hoja de colores...</translation>
    </message>
    <message>
        <source>Export Palette...</source>
        <translation>Exportar paleta...</translation>
    </message>
    <message>
        <source>Import Palette...</source>
        <translation>Importar paleta...</translation>
    </message>
    <message>
        <source>Add Color to Collection</source>
        <translation>Añadir color a la colección</translation>
    </message>
    <message>
        <source>Name the color</source>
        <translation>Dé un nombre al color</translation>
    </message>
    <message>
        <source>Bookmark Name</source>
        <translation>Nombre del marcador</translation>
    </message>
    <message>
        <source>Rename Item</source>
        <translation>Cambiar nombre del elemento</translation>
    </message>
    <message>
        <source>Color/Bookmark Name</source>
        <translation>Nombre del color/marcador</translation>
    </message>
    <message>
        <source>Clear all?</source>
        <translation>¿Vaciar todo?</translation>
    </message>
    <message>
        <source>Save Color Sheet</source>
        <translation>Guardar hoja de colores</translation>
    </message>
    <message>
        <source>HTML (*.html)</source>
        <translation>HTML (*.html)</translation>
    </message>
    <message>
        <source>GIMP Palette (*.gpl)</source>
        <translation>Paleta de GIMP (*.gpl)</translation>
    </message>
    <message>
        <source>Adobe Swatch Exchange (*.ase)</source>
        <translation>Adobe Swatch Exchange (*.ase)</translation>
    </message>
    <message>
        <source>CSS Custom Properties (*.css)</source>
        <translation>Propiedades personalizadas CSS (*.css)</translation>
    </message>
    <message>
        <source>Huelark JSON Palette (*.json)</source>
        <translation>Paleta JSON de Huelark (*.json)</translation>
    </message>
    <message>
        <source>Export Palette</source>
        <translation>Exportar paleta</translation>
    </message>
    <message>
        <source>Import Palette</source>
        <translation>Importar paleta</translation>
    </message>
    <message>
        <source>Palettes (*.gpl *.ase *.css *.json)</source>
        <translation>Paletas (*.gpl *.ase *.css *.json)</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Añadir %1</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 añadido</translation>
    </message>
    <message>
        <source>Rename %1 to %2</source>
        <translation>Renombrar %1 como %2</translation>
    </message>
    <message>
        <source>Renamed to %1</source>
        <translation>Renombrado como %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Eliminar %1</translation>
    </message>
    <message>
        <source>%1 deleted</source>
        <translation>%1 eliminado</translation>
    </message>
    <message>
        <source>The collection was cleared</source>
        <translation>Se vació la colección</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>Mover %1</translation>
    </message>
    <message>
        <source>%1 moved to position %2 of %3</source>
        <translation>%1 movido a la posición %2 de %3</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Deshecho: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Rehecho: %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 guardado</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Importar %1</translation>
    </message>
    <message>
        <source>1 color</source>
        <translation>1 color</translation>
    </message>
    <message>
        <source>%1 colors</source>
        <translation>%1 colores</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>1 heading</source>
        <translation>1 encabezado</translation>
    </message>
    <message>
        <source>%1 headings</source>
        <translation>%1 encabezados</translation>
    </message>
    <message>
        <source>%1 imported</source>
        <translation>Importación: %1</translation>
    </message>
    <message>
        <source>%1 imported from %2; Huelark left out:
%3</source>
        <translation>Importación de %2: %1; Huelark omitió:
%3</translation>
    </message>
    <message>
        <source>Collection hidden</source>
        <translation>Colección oculta</translation>
    </message>
    <message>
        <source>Collection shown, %1</source>
        <translation>Colección visible, %1</translation>
    </message>
</context>
<context>
    <name>TColorPanel</name>
    <message>
        <source>RGB Color Values (Click to copy)</source>
        <translation>Valores de color RGB (clic para copiar)</translation>
    </message>
    <message>
        <source>Copy RGB notation</source>
        <translation>Copiar notación RGB</translation>
    </message>
    <message>
        <source>RGB values</source>
        <translation>Valores RGB</translation>
    </message>
    <message>
        <source>HTML Color Value (Click to copy)</source>
        <translation>Valor de color HTML (clic para copiar)</translation>
    </message>
    <message>
        <source>Copy HTML notation</source>
        <translation>Copiar notación HTML</translation>
    </message>
    <message>
        <source>HTML value</source>
        <translation>Valor HTML</translation>
    </message>
    <message>
        <source>Pascal TColor Value (Click to copy)</source>
        <translation>Valor TColor de Pascal (clic para copiar)</translation>
    </message>
    <message>
        <source>Copy Pascal notation</source>
        <translation>Copiar notación Pascal</translation>
    </message>
    <message>
        <source>Pascal TColor value</source>
        <translation>Valor TColor de Pascal</translation>
    </message>
    <message>
        <source>C/C++/Java Hex Value (Click to copy)</source>
        <translation>Valor hexadecimal C/C++/Java (clic para copiar)</translation>
    </message>
    <message>
        <source>Copy C hex notation</source>
        <translation>Copiar notación hexadecimal de C</translation>
    </message>
    <message>
        <source>C/C++/Java hex value</source>
        <translation>Valor hexadecimal C/C++/Java</translation>
    </message>
    <message>
        <source>CMYK Value (click to copy)</source>
        <translation>Valor CMYK (clic para copiar)</translation>
    </message>
    <message>
        <source>Copy CMYK notation</source>
        <translation>Copiar notación CMYK</translation>
    </message>
    <message>
        <source>CMYK values</source>
        <translation>Valores CMYK</translation>
    </message>
    <message>
        <source>Numerical Color Value (Click to copy)</source>
        <translation>Valor numérico del color (clic para copiar)</translation>
    </message>
    <message>
        <source>Copy color number</source>
        <translation>Copiar número de color</translation>
    </message>
    <message>
        <source>Color number</source>
        <translation>Número de color</translation>
    </message>
    <message>
        <source>Color (DblClick for Color Dialog)</source>
        <translation>Color (doble clic para el diálogo de color)</translation>
    </message>
    <message>
        <source>Current Color</source>
        <translation>Color actual</translation>
    </message>
    <message>
        <source>Add to Collection</source>
        <translation>Añadir a la colección</translation>
    </message>
    <message>
        <source>Tweak Color...</source>
        <translation>Ajustar color...</translation>
    </message>
    <message>
        <source>Lookup THECOLORAPI...</source>
        <translation>Consultar THECOLORAPI...</translation>
    </message>
    <message>
        <source>Copy as</source>
        <translation>Copiar como</translation>
    </message>
    <message>
        <source>Space or Enter opens the color dialog; the Menu key opens the copy formats</source>
        <translation>Espacio o Intro abre el diálogo de color; la tecla de menú abre los formatos de copia</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Color actual</translation>
    </message>
    <message>
        <source>AA</source>
        <translation>AA</translation>
    </message>
    <message>
        <source>AA large</source>
        <translation>AA grande</translation>
    </message>
    <message>
        <source>AAA</source>
        <translation>AAA</translation>
    </message>
    <message>
        <source>Contrast with %1: %2:1 (%3)</source>
        <translation>Contraste con %1: %2:1 (%3)</translation>
    </message>
    <message>
        <source>below every WCAG level</source>
        <translation>por debajo de todo nivel WCAG</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 copiado</translation>
    </message>
    <message>
        <source>outside sRGB</source>
        <translation>fuera de sRGB</translation>
    </message>
    <message>
        <source>The display shows this color beyond sRGB: the values are the nearest in sRGB, and &quot;Copy as&quot; OKLCH, OKLab and Display P3 give it as it is</source>
        <translation>La pantalla muestra este color más allá de sRGB: los valores son los más cercanos en sRGB, y «Copiar como» OKLCH, OKLab y Display P3 lo dan tal como es</translation>
    </message>
    <message>
        <source>As on Screen</source>
        <translation>Como en pantalla</translation>
    </message>
    <message>
        <source>In sRGB</source>
        <translation>En sRGB</translation>
    </message>
    <message>
        <source>Display Profile...</source>
        <translation>Perfil de pantalla...</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>near %1</source>
        <translation>cerca de %1</translation>
    </message>
    <message>
        <source>%1, outside sRGB</source>
        <translation>%1, fuera de sRGB</translation>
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
        <translation>Perfil: %1 (de %2)</translation>
    </message>
    <message>
        <source>Profile of %1 left out: %2</source>
        <translation>Perfil de %1 omitido: %2</translation>
    </message>
    <message>
        <source>No display profile: values as on screen</source>
        <translation>Sin perfil de pantalla: valores como en pantalla</translation>
    </message>
    <message>
        <source>Display Profile</source>
        <translation>Perfil de pantalla</translation>
    </message>
    <message>
        <source>ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)</source>
        <translation>Perfiles ICC (*.icc *.icm *.ICC *.ICM);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>%1 cannot serve as the display&apos;s profile: %2</source>
        <translation>%1 no puede servir como perfil de la pantalla: %2</translation>
    </message>
    <message>
        <source>Color Vision</source>
        <translation>Visión del color</translation>
    </message>
    <message>
        <source>Tints, Shades and Harmonies</source>
        <translation>Tintes, sombras y armonías</translation>
    </message>
    <message>
        <source>Current color %1, %2, %3</source>
        <translation>Color actual %1, %2, %3</translation>
    </message>
    <message>
        <source>APCA with %1: %2 as text on it (%3), %4 under its text (%5)</source>
        <translation>APCA con %1: %2 como texto sobre él (%3), %4 bajo su texto (%5)</translation>
    </message>
    <message>
        <source>Tint %1</source>
        <translation>Tinte %1</translation>
    </message>
    <message>
        <source>Shade %1</source>
        <translation>Sombra %1</translation>
    </message>
    <message>
        <source>Complementary</source>
        <translation>Complementario</translation>
    </message>
    <message>
        <source>Analogous, 30° back</source>
        <translation>Análogo, 30° atrás</translation>
    </message>
    <message>
        <source>Analogous, 30° on</source>
        <translation>Análogo, 30° adelante</translation>
    </message>
    <message>
        <source>Triadic, 120° back</source>
        <translation>Triádico, 120° atrás</translation>
    </message>
    <message>
        <source>Triadic, 120° on</source>
        <translation>Triádico, 120° adelante</translation>
    </message>
    <message>
        <source>Add All to Collection</source>
        <translation>Añadir todos a la colección</translation>
    </message>
    <message>
        <source>Family of %1 (%2)</source>
        <translation>Familia de %1 (%2)</translation>
    </message>
    <message>
        <source>Copy Each Pick As</source>
        <translation>Copiar cada selección como</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Clear Recent Colors</source>
        <translation>Borrar colores recientes</translation>
    </message>
    <message>
        <source>Recent Colors</source>
        <translation>Colores recientes</translation>
    </message>
</context>
<context>
    <name>TColorWords</name>
    <message>
        <source>red</source>
        <translation>rojo</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>naranja</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>marrón</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>amarillo</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cian</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>morado</translation>
    </message>
    <message>
        <source>pink</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>gris</translation>
    </message>
    <message>
        <source>black</source>
        <translation>negro</translation>
    </message>
    <message>
        <source>white</source>
        <translation>blanco</translation>
    </message>
    <message>
        <source>greyish %1</source>
        <translation>%1 grisáceo</translation>
    </message>
    <message>
        <source>dark %1</source>
        <translation>%1 oscuro</translation>
    </message>
    <message>
        <source>light %1</source>
        <translation>%1 claro</translation>
    </message>
    <message>
        <source>body text</source>
        <translation>texto de cuerpo</translation>
    </message>
    <message>
        <source>large text</source>
        <translation>texto grande</translation>
    </message>
    <message>
        <source>non-text</source>
        <translation>no textual</translation>
    </message>
    <message>
        <source>no use</source>
        <translation>ningún uso</translation>
    </message>
    <message>
        <source>Lc %1</source>
        <translation>Lc %1</translation>
    </message>
    <message>
        <source>Protanopia</source>
        <translation>Protanopía</translation>
    </message>
    <message>
        <source>Deuteranopia</source>
        <translation>Deuteranopía</translation>
    </message>
    <message>
        <source>Tritanopia</source>
        <translation>Tritanopía</translation>
    </message>
</context>
<context>
    <name>TDisplayProfiles</name>
    <message>
        <source>the X server&apos;s %1</source>
        <translation>%1 del servidor X</translation>
    </message>
    <message>
        <source>the X server&apos;s screen</source>
        <translation>la pantalla del servidor X</translation>
    </message>
    <message>
        <source>colord (%1)</source>
        <translation>colord (%1)</translation>
    </message>
    <message>
        <source>the display profile from %1 was left out (%2), so the values are as on screen</source>
        <translation>el perfil de pantalla de %1 se omitió (%2), así que los valores son los de la pantalla</translation>
    </message>
</context>
<context>
    <name>TDropperPanel</name>
    <message>
        <source>Eyedropper</source>
        <translation>Cuentagotas</translation>
    </message>
    <message>
        <source>1 Pixel</source>
        <translation>1 píxel</translation>
    </message>
    <message>
        <source>%1 x %1 Average</source>
        <translation>Promedio de %1 × %1</translation>
    </message>
    <message>
        <source>Color Dropper (Drag Me)</source>
        <translation>Cuentagotas (arrástreme)</translation>
    </message>
    <message>
        <source>Color Dropper (Click to pick from a magnified still of the screen)</source>
        <translation>Cuentagotas (clic para tomar de una imagen fija ampliada de la pantalla)</translation>
    </message>
    <message>
        <source>Color Dropper (Click: the desktop picks one color, without the magnifier)</source>
        <translation>Cuentagotas (clic: el escritorio toma un color, sin lupa)</translation>
    </message>
    <message>
        <source>This desktop does not let programs read the screen, so the eyedropper cannot pick here</source>
        <translation>Este escritorio no deja a los programas leer la pantalla, así que el cuentagotas no puede tomar colores aquí</translation>
    </message>
    <message>
        <source>Space or Enter picks where the pointer is: the arrow keys move it by one pixel (Shift: ten), plus and minus zoom, Enter takes the color, Escape cancels. With the mouse, drag from here to any pixel; the wheel zooms.</source>
        <translation>Espacio o Intro toma donde está el puntero: las flechas lo mueven un píxel (Mayús: diez), más y menos acercan y alejan, Intro acepta el color, Escape cancela. Con el ratón, arrastre desde aquí hasta cualquier píxel; la rueda acerca y aleja.</translation>
    </message>
</context>
<context>
    <name>THuelark</name>
    <message>
        <source>Try &apos;huelark --help&apos; for more information.</source>
        <translation>Pruebe «huelark --help» para más información.</translation>
    </message>
    <message>
        <source>%1: the extension names no format Huelark writes (.gpl, .ase, .css, .json, .html)</source>
        <translation>%1: la extensión no corresponde a ningún formato que Huelark escriba (.gpl, .ase, .css, .json, .html)</translation>
    </message>
    <message>
        <source>Neither XDG_CONFIG_HOME nor HOME names a folder, so there is no collection to import into</source>
        <translation>Ni XDG_CONFIG_HOME ni HOME indican una carpeta, así que no hay colección en la que importar</translation>
    </message>
    <message>
        <source>huelark: left out %1</source>
        <translation>huelark: omitido: %1</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Mostrar esta ayuda y salir.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Mostrar la versión y salir.</translation>
    </message>
    <message>
        <source>Pick one pixel with the magnifier and print its color. Exits 1 when the pick is cancelled.</source>
        <translation>Tomar un píxel con la lupa e imprimir su color. Termina con 1 si se cancela.</translation>
    </message>
    <message>
        <source>name|template</source>
        <translation>nombre|plantilla</translation>
    </message>
    <message>
        <source>Print the names --format takes.</source>
        <translation>Imprimir los nombres que admite --format.</translation>
    </message>
    <message>
        <source>Write the saved collection to the file, in the format its extension names: .gpl, .ase, .css, .json, or .html for the color sheet.</source>
        <translation>Escribir la colección guardada en el archivo, en el formato de su extensión: .gpl, .ase, .css, .json o .html para la hoja de colores.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>Add a palette file (.gpl, .ase, .css, .json) to the collection: to the running window, or else to the settings file.</source>
        <translation>Añadir un archivo de paleta (.gpl, .ase, .css, .json) a la colección: a la ventana abierta o, si no hay, al archivo de configuración.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;: give a name from --list-formats or a template with placeholders such as {hex}</source>
        <translation>formato desconocido &apos;%1&apos;: indique un nombre de --list-formats o una plantilla con marcadores como {hex}</translation>
    </message>
    <message>
        <source>no action given</source>
        <translation>no se indicó ninguna acción</translation>
    </message>
    <message>
        <source>%1 is not a regular file, so it is neither read nor written</source>
        <translation>%1 no es un archivo normal, así que no se lee ni se escribe</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB, so it is neither read nor written</source>
        <translation>%1 ocupa más de %2 MiB, así que no se lee ni se escribe</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>No se puede leer %1</translation>
    </message>
    <message>
        <source>line 1: a GIMP palette begins with &quot;GIMP Palette&quot;</source>
        <translation>línea 1: una paleta de GIMP empieza por &quot;GIMP Palette&quot;</translation>
    </message>
    <message>
        <source>line %1: the color component %2 is not between 0 and 255</source>
        <translation>línea %1: el componente de color %2 no está entre 0 y 255</translation>
    </message>
    <message>
        <source>byte %1: a field runs past the end of its block or of the file</source>
        <translation>byte %1: un campo sobrepasa el final de su bloque o del archivo</translation>
    </message>
    <message>
        <source>byte 0: not an Adobe Swatch Exchange file</source>
        <translation>byte 0: no es un archivo Adobe Swatch Exchange</translation>
    </message>
    <message>
        <source>byte 4: version %1 of the format is not supported</source>
        <translation>byte 4: la versión %1 del formato no es compatible</translation>
    </message>
    <message>
        <source>byte %1: the block&apos;s length points past the end of the file</source>
        <translation>byte %1: la longitud del bloque apunta más allá del final del archivo</translation>
    </message>
    <message>
        <source> (from CMYK)</source>
        <translation> (de CMYK)</translation>
    </message>
    <message>
        <source>line %1: a comment is not closed</source>
        <translation>línea %1: un comentario no está cerrado</translation>
    </message>
    <message>
        <source>item %1: &quot;%2&quot; is not a hex color</source>
        <translation>elemento %1: &quot;%2&quot; no es un color hexadecimal</translation>
    </message>
    <message>
        <source>item %1: rgb holds whole numbers from 0 to 255</source>
        <translation>elemento %1: rgb contiene números enteros de 0 a 255</translation>
    </message>
    <message>
        <source>item %1: a color needs &quot;hex&quot;, &quot;rgb&quot; or &quot;number&quot;</source>
        <translation>elemento %1: un color necesita &quot;hex&quot;, &quot;rgb&quot; o &quot;number&quot;</translation>
    </message>
    <message>
        <source>byte %1: %2</source>
        <translation>byte %1: %2</translation>
    </message>
    <message>
        <source>the file is not a Huelark palette: it needs an object with an &quot;items&quot; list</source>
        <translation>el archivo no es una paleta de Huelark: necesita un objeto con una lista &quot;items&quot;</translation>
    </message>
    <message>
        <source>item %1: an item is an object with a text &quot;caption&quot;</source>
        <translation>elemento %1: un elemento es un objeto con un texto &quot;caption&quot;</translation>
    </message>
    <message>
        <source>item %1: the type is &quot;heading&quot; or &quot;color&quot;, not &quot;%2&quot;</source>
        <translation>elemento %1: el tipo es &quot;heading&quot; o &quot;color&quot;, no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 is not a palette Huelark reads: it reads .gpl, .ase, .css and .json files</source>
        <translation>%1 no es una paleta que Huelark lea: lee archivos .gpl, .ase, .css y .json</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 no existe</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 no es un archivo normal</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB</source>
        <translation>%1 ocupa más de %2 MiB</translation>
    </message>
    <message>
        <source>%1 cannot be read as a palette: %2</source>
        <translation>%1 no se puede leer como paleta: %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>No se puede crear el archivo &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Neither XDG_CONFIG_HOME nor HOME names a folder, so the collection cannot be kept in a settings file</source>
        <translation>Ni XDG_CONFIG_HOME ni HOME indican una carpeta, así que la colección no se puede guardar en un archivo de configuración</translation>
    </message>
    <message>
        <source>Cannot open clipboard</source>
        <translation>No se puede abrir el portapapeles</translation>
    </message>
    <message>
        <source>The desktop portal cannot pick a color here, so the eyedropper cannot work (%1)</source>
        <translation>El portal del escritorio no puede tomar un color aquí, así que el cuentagotas no funciona (%1)</translation>
    </message>
    <message>
        <source>The screen could not be read</source>
        <translation>No se pudo leer la pantalla</translation>
    </message>
    <message>
        <source>%1. Nor does the desktop take a screenshot for Huelark (%2)</source>
        <translation>%1. Tampoco hace el escritorio una captura de pantalla para Huelark (%2)</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Encabezado</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a %2 swatch</source>
        <translation>&quot;%1&quot;: una muestra %2</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <translation>Sin grupo</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>No se puede escribir en %1: %2</translation>
    </message>
    <message>
        <source>Stream write error: %1: %2</source>
        <translation>Error de escritura: %1: %2</translation>
    </message>
    <message>
        <source>Unable to open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>Unable to lock %1: %2</source>
        <translation>No se puede bloquear %1: %2</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>proceso %1</translation>
    </message>
    <message>
        <source>another process</source>
        <translation>otro proceso</translation>
    </message>
    <message>
        <source>no custom property holds a color</source>
        <translation>ninguna propiedad personalizada contiene un color</translation>
    </message>
    <message>
        <source>line %1: the channels %2 are not RGB or RGBA</source>
        <translation>línea %1: los canales %2 no son RGB ni RGBA</translation>
    </message>
    <message>
        <source>line %1: expected a color as &quot;%2&quot;</source>
        <translation>línea %1: se esperaba un color como «%2»</translation>
    </message>
    <message>
        <source>red green blue alpha name</source>
        <translation>rojo verde azul alfa nombre</translation>
    </message>
    <message>
        <source>red green blue name</source>
        <translation>rojo verde azul nombre</translation>
    </message>
    <message>
        <source>the transparency of one color, which came in opaque</source>
        <translation>la transparencia de un color, que se importó opaco</translation>
    </message>
    <message>
        <source>the transparency of %1 colors, which came in opaque</source>
        <translation>la transparencia de %1 colores, que se importaron opacos</translation>
    </message>
    <message>
        <source>%1: the extension names no format Huelark reads (.gpl, .ase, .css, .json)</source>
        <translation>%1: la extensión no corresponde a ningún formato que Huelark lea (.gpl, .ase, .css, .json)</translation>
    </message>
    <message>
        <source>Huelark picks colors from anywhere on the screen and keeps a named collection of them.
Started without arguments, it opens its window; otherwise give one action.
Exit codes: 0 done, 1 pick cancelled, 2 wrong usage (also an extension that names no format), 3 failed.</source>
        <translation>Huelark toma colores de cualquier punto de la pantalla y guarda una colección de ellos con nombre.
Si se inicia sin argumentos, abre su ventana; si no, indique una acción.
Códigos de salida: 0 hecho, 1 toma cancelada, 2 uso incorrecto (también una extensión que no corresponde a ningún formato), 3 fallo.</translation>
    </message>
    <message>
        <source>another program changed it while it was written</source>
        <translation>otro programa lo cambió mientras se escribía</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>sin definir</translation>
    </message>
    <message>
        <source>--pick needs a display, and none can be reached (DISPLAY: %1, WAYLAND_DISPLAY: %2, QT_QPA_PLATFORM: %3)</source>
        <translation>--pick necesita una pantalla y no se puede alcanzar ninguna (DISPLAY: %1, WAYLAND_DISPLAY: %2, QT_QPA_PLATFORM: %3)</translation>
    </message>
    <message>
        <source>a Huelark window (process %1)</source>
        <translation>una ventana de Huelark (proceso %1)</translation>
    </message>
    <message>
        <source>another import (process %1)</source>
        <translation>otra importación (proceso %1)</translation>
    </message>
    <message>
        <source>%1 has kept the settings file&apos;s lock %2 for %3 seconds</source>
        <translation>%1 mantiene el bloqueo %2 del archivo de configuración desde hace %3 segundos</translation>
    </message>
    <message>
        <source>%1. No second window opens, as two would overwrite each other&apos;s collection.</source>
        <translation>%1. No se abre una segunda ventana, porque dos sobrescribirían la colección de la otra.</translation>
    </message>
    <message>
        <source>Huelark (%1) keeps the settings file and cannot be reached on the session bus, so %2 was not imported</source>
        <translation>Huelark (%1) tiene el archivo de configuración y no se le puede alcanzar por el bus de sesión, así que %2 no se importó</translation>
    </message>
    <message>
        <source>The running Huelark (%1) did not answer within %2 seconds, so %3 was not imported: it may be stopped or busy</source>
        <translation>El Huelark en marcha (%1) no respondió en %2 segundos, así que %3 no se importó: puede que esté detenido u ocupado</translation>
    </message>
    <message>
        <source>The running Huelark (%1) ended before it answered, so %2 was not imported</source>
        <translation>El Huelark en marcha (%1) terminó antes de responder, así que %2 no se importó</translation>
    </message>
    <message>
        <source>The running Huelark did not import %1: %2</source>
        <translation>El Huelark en ejecución no importó %1: %2</translation>
    </message>
    <message>
        <source>How --pick reads the color: screen (as the display shows it) or srgb (converted from the display&apos;s profile). The default is the window&apos;s choice.</source>
        <translation>Cómo lee --pick el color: screen (como lo muestra la pantalla) o srgb (convertido desde el perfil de la pantalla). Por omisión, la elección de la ventana.</translation>
    </message>
    <message>
        <source>--values goes with --pick</source>
        <translation>--values va con --pick</translation>
    </message>
    <message>
        <source>--values takes screen or srgb, not &apos;%1&apos;</source>
        <translation>--values admite screen o srgb, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not valid UTF-8, and Huelark takes file names and values as UTF-8: rename the file, or give a link to it whose name is</source>
        <translation>«%1» no es UTF-8 válido, y Huelark lee los nombres de archivo y los valores como UTF-8: cambie el nombre del archivo o indique un enlace a él cuyo nombre lo sea</translation>
    </message>
    <message>
        <source>--help and --version go alone, without an action</source>
        <translation>--help y --version van solos, sin ninguna acción</translation>
    </message>
    <message>
        <source>%1 keeps being replaced</source>
        <translation>%1 se sigue reemplazando</translation>
    </message>
    <message>
        <source>Unable to replace %1, which is linked to another file: %2</source>
        <translation>No se puede reemplazar %1, que está enlazado con otro archivo: %2</translation>
    </message>
    <message>
        <source>Unable to write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>no pipe to the pick (%1)</source>
        <translation>no hay tubería para la selección (%1)</translation>
    </message>
    <message>
        <source>no process for the pick (%1)</source>
        <translation>no hay proceso para la selección (%1)</translation>
    </message>
    <message>
        <source>With --pick: copy the color to the clipboard too, where it stays after the command has ended, until something else is copied.</source>
        <translation>Con --pick: copiar también el color al portapapeles, donde queda tras terminar la orden, hasta que se copie otra cosa.</translation>
    </message>
    <message>
        <source>--copy goes with --pick</source>
        <translation>--copy va con --pick</translation>
    </message>
    <message>
        <source>The format --pick and --history print: a name from --list-formats, or a template such as &apos;{r}-{g}-{b}&apos;. The default is html.</source>
        <translation>El formato que imprimen --pick y --history: un nombre de --list-formats o una plantilla como &apos;{r}-{g}-{b}&apos;. El predeterminado es html.</translation>
    </message>
    <message>
        <source>Print the recent colors, most recent first, one a line, in --format.</source>
        <translation>Imprime los colores recientes, el más reciente primero, uno por línea, en el formato de --format.</translation>
    </message>
    <message>
        <source>give one action at a time: --pick, --history, --list-formats, --export or --import, each once</source>
        <translation>indique una acción cada vez: --pick, --history, --list-formats, --export o --import, cada una una vez</translation>
    </message>
    <message>
        <source>--format goes with --pick or --history</source>
        <translation>--format va con --pick o --history</translation>
    </message>
</context>
<context>
    <name>TIccProfile</name>
    <message>
        <source>it is larger than 4 MiB, which no display profile is</source>
        <translation>ocupa más de 4 MiB, y ningún perfil de pantalla ocupa tanto</translation>
    </message>
    <message>
        <source>it is not an ICC profile</source>
        <translation>no es un perfil ICC</translation>
    </message>
    <message>
        <source>the profile is damaged</source>
        <translation>el perfil está dañado</translation>
    </message>
    <message>
        <source>it describes no RGB colors (a printer&apos;s profile, for one)</source>
        <translation>no describe colores RGB (el de una impresora, por ejemplo)</translation>
    </message>
    <message>
        <source>it describes no display</source>
        <translation>no describe ninguna pantalla</translation>
    </message>
    <message>
        <source>Unnamed profile</source>
        <translation>Perfil sin nombre</translation>
    </message>
</context>
<context>
    <name>TPickOverlay</name>
    <message>
        <source>The desktop gave the picking overlay neither the pointer nor the keyboard, so the pick has ended. Close what the desktop shows above it (such as the Activities overview) and pick again</source>
        <translation>El escritorio no dio a la capa de selección ni el puntero ni el teclado, así que la selección ha terminado. Cierre lo que el escritorio muestra encima (como la vista de Actividades) y vuelva a elegir</translation>
    </message>
</context>
<context>
    <name>TPickOverlayWindow</name>
    <message>
        <source>Pick a color</source>
        <translation>Tomar un color</translation>
    </message>
</context>
<context>
    <name>TPortalRequest</name>
    <message>
        <source>no session bus</source>
        <translation>no hay bus de sesión</translation>
    </message>
    <message>
        <source>the desktop declined to take a screenshot</source>
        <translation>el escritorio se negó a hacer la captura de pantalla</translation>
    </message>
    <message>
        <source>the screenshot %1 could not be read</source>
        <translation>no se pudo leer la captura %1</translation>
    </message>
</context>
<context>
    <name>TSingleInstance</name>
    <message>
        <source>%1 on the session bus belongs to another program (process %2): a later start will not find this window</source>
        <translation>%1 en el bus de sesión pertenece a otro programa (proceso %2): un inicio posterior no encontrará esta ventana</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>the request came after the command had stopped waiting, so nothing was imported</source>
        <translation>la petición llegó cuando la orden ya no esperaba, así que no se importó nada</translation>
    </message>
    <message>
        <source>the window ended before it was ready</source>
        <translation>la ventana terminó antes de estar lista</translation>
    </message>
    <message>
        <source>Huelark (%1) keeps the settings file and cannot be reached on the session bus</source>
        <translation>Huelark (%1) tiene el archivo de configuración y no se le puede alcanzar por el bus de sesión</translation>
    </message>
    <message>
        <source>Huelark (%1) keeps the settings file but did not answer within %2 seconds: it may be stopped or busy</source>
        <translation>Huelark (%1) tiene el archivo de configuración pero no respondió en %2 segundos: puede que esté detenido u ocupado</translation>
    </message>
    <message>
        <source>%1, so %2 was not imported</source>
        <translation>%1, así que %2 no se importó</translation>
    </message>
    <message>
        <source>the window is still starting: it is waiting for you to answer its message</source>
        <translation>la ventana aún se está iniciando: espera a que usted responda a su mensaje</translation>
    </message>
    <message>
        <source>%1, so the color is not among the recent ones</source>
        <translation>%1, así que el color no está entre los recientes</translation>
    </message>
    <message>
        <source>The running Huelark (%1) did not answer within %2 seconds</source>
        <translation>El Huelark en ejecución (%1) no respondió en %2 segundos</translation>
    </message>
</context>
<context>
    <name>TTitleBar</name>
    <message>
        <source>Drag to move; drag the top or bottom edge to resize</source>
        <translation>Arrastre para mover; arrastre el borde superior o inferior para cambiar el tamaño</translation>
    </message>
    <message>
        <source>About Huelark</source>
        <translation>Acerca de Huelark</translation>
    </message>
    <message>
        <source>Shrink/Expand</source>
        <translation>Reducir/Ampliar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Hide the collection</source>
        <translation>Ocultar la colección</translation>
    </message>
    <message>
        <source>Show the collection</source>
        <translation>Mostrar la colección</translation>
    </message>
</context>
<context>
    <name>TformAbout</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Visit product website for more info</source>
        <translation>Más información en la web del producto</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>TformInput</name>
    <message>
        <source>Input</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Indicación</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TformMain</name>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>this Huelark keeps no settings file, so the palette would be lost when it ends</source>
        <translation>este Huelark no mantiene archivo de configuración, así que la paleta se perdería al cerrarlo</translation>
    </message>
    <message>
        <source>the import took longer than the command waited, and taking it out again failed: %1</source>
        <translation>la importación tardó más de lo que esperó la orden, y retirarla de nuevo falló: %1</translation>
    </message>
    <message>
        <source>the import took longer than the command waited, so it was taken out again</source>
        <translation>la importación tardó más de lo que esperó la orden, así que se retiró de nuevo</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>the window is closing</source>
        <translation>la ventana se está cerrando</translation>
    </message>
</context>
</TS>
