# What `cmake --install` puts where: the program, its desktop entry, its icon in the
# hicolor theme and its AppStream metainfo. The history files are written beside the
# program when its folder can be written, else in the user's data folder (see the README).
include(GNUInstallDirs)

install(TARGETS quorlin-radio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/org.example.quorlin.radio.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/org.example.quorlin.radio.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 128)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/app/icon-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME quorlin-radio.png)
endforeach()

if(QUORLIN_TESTS)
    # Installs into a temporary prefix and checks the desktop files with the validators (AppStream pedantic).
    add_test(NAME install_validate
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/validate_install.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(install_validate PROPERTIES LABELS install TIMEOUT 120)
endif()
