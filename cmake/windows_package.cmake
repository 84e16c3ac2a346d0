# What versanto.exe loads at run time on Windows, and the zip a Windows user unpacks and runs.
#
# Qt is linked as DLLs (which keeps Qt's LGPL terms simple for whoever ships the program), so
# the folder holds Qt's DLLs, the compiler runtime they link (a MinGW Qt keeps it in its bin
# folder), the platform plugin in platforms/ and the native styles in styles/. Qt finds plugins
# in those folders beside the program without a qt.conf.

set(VERSANTO_QT_DLLS $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
set(VERSANTO_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    list(APPEND VERSANTO_RUNTIME_DLLS $<TARGET_FILE_DIR:Qt6::Core>/${dll})
endforeach()
set(VERSANTO_PLATFORM_PLUGIN $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(VERSANTO_STYLE_PLUGIN $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
# With Qt Network (the online lyrics client) come its DLL and the TLS backend in tls/: Windows'
# own schannel, so no OpenSSL ships.
set(VERSANTO_TLS_PLUGINS)
if(TARGET Qt6::Network)
    list(APPEND VERSANTO_QT_DLLS $<TARGET_FILE:Qt6::Network>)
    if(TARGET Qt6::QSchannelBackendPlugin)
        list(APPEND VERSANTO_TLS_PLUGINS $<TARGET_FILE:Qt6::QSchannelBackendPlugin>)
    endif()
endif()

set(tls_copy)
if(VERSANTO_TLS_PLUGINS)
    set(tls_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_TLS_PLUGINS}
                 ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tls)
endif()

# The build's own folder of programs gets the same DLLs (and QtTest's, for the window tests).
set(bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_custom_target(versanto_windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bin}/platforms ${bin}/styles ${bin}/tls
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_QT_DLLS} $<TARGET_FILE:Qt6::Test>
            ${VERSANTO_RUNTIME_DLLS} ${bin}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_PLATFORM_PLUGIN} ${bin}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_STYLE_PLUGIN} ${bin}/styles
    ${tls_copy}
    VERBATIM)

install(FILES ${VERSANTO_QT_DLLS} ${VERSANTO_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VERSANTO_PLATFORM_PLUGIN} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${VERSANTO_STYLE_PLUGIN} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
if(VERSANTO_TLS_PLUGINS)
    install(FILES ${VERSANTO_TLS_PLUGINS} DESTINATION ${CMAKE_INSTALL_BINDIR}/tls)
endif()

# Qt's own translations (its dialogs' buttons) for the languages the program speaks, in
# translations/ beside the program, where window/ui_language.cpp looks when Qt's own folder has
# none. A .qm file is the same on every platform: the build machine's are taken.
set(VERSANTO_QT_TRANSLATIONS)
foreach(code zh_CN ja de es)
    foreach(folder ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations)
        if(EXISTS ${folder}/qtbase_${code}.qm)
            list(APPEND VERSANTO_QT_TRANSLATIONS ${folder}/qtbase_${code}.qm)
            break()
        endif()
    endforeach()
endforeach()
install(FILES ${VERSANTO_QT_TRANSLATIONS} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)

# versanto-<version>-windows-x64.zip: the install step lays the folder out (programs
# stripped), and the folder is packed as it stands.
set(VERSANTO_ZIP_FOLDER versanto-${PROJECT_VERSION}-windows-x64)
set(VERSANTO_ZIP ${PROJECT_BINARY_DIR}/${VERSANTO_ZIP_FOLDER}.zip)
add_custom_command(OUTPUT ${VERSANTO_ZIP}
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DFOLDER=${VERSANTO_ZIP_FOLDER}
            -DZIP=${VERSANTO_ZIP} -P ${PROJECT_SOURCE_DIR}/cmake/pack_windows_zip.cmake
    DEPENDS versanto versanto-cli versanto_windows_runtime
            ${PROJECT_SOURCE_DIR}/resources/versanto.txt
            ${PROJECT_SOURCE_DIR}/cmake/pack_windows_zip.cmake
    COMMENT "Packing ${VERSANTO_ZIP_FOLDER}.zip"
    VERBATIM)
add_custom_target(versanto_zip ALL DEPENDS ${VERSANTO_ZIP})
