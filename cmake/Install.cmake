# Installs the game as a desktop game: the program in bin/, its resource folder in
# share/isopaint/resources (where the program looks when there is none beside it), a menu entry,
# a handler for isopaint:// links and the icon.
include(GNUInstallDirs)

set(ISO_ICON_FILE ${CMAKE_BINARY_DIR}/icons/isopaint.png)
add_custom_command(
  OUTPUT ${ISO_ICON_FILE}
  COMMAND artgen --palette ${CMAKE_SOURCE_DIR}/content/palette/palette.json --icon ${ISO_ICON_FILE}
  DEPENDS artgen ${CMAKE_SOURCE_DIR}/content/palette/palette.json
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(iso_icon ALL DEPENDS ${ISO_ICON_FILE})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/icons)

# Launchers drop %u when there is no link, which would leave --open without its value, so the
# menu entry starts the game plainly and a hidden entry takes the links.
set(ISO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
file(WRITE ${ISO_DESKTOP_DIR}/isopaint.desktop
"[Desktop Entry]
Type=Application
Name=isopaint
GenericName=Paint by Number
Comment=Paint isometric pixel-art pictures colour by colour
Exec=isopaint
Icon=isopaint
Terminal=false
Categories=Game;LogicGame;
Keywords=paint;colour;color;number;pixel;isometric;
")
file(WRITE ${ISO_DESKTOP_DIR}/isopaint-url-handler.desktop
"[Desktop Entry]
Type=Application
Name=isopaint
Comment=Opens isopaint:// links in isopaint
Exec=isopaint --open %u
Icon=isopaint
Terminal=false
NoDisplay=true
MimeType=x-scheme-handler/isopaint;
")

install(TARGETS isopaint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ISO_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/isopaint/resources)
install(FILES ${ISO_DESKTOP_DIR}/isopaint.desktop ${ISO_DESKTOP_DIR}/isopaint-url-handler.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ISO_ICON_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
