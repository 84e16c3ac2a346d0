# SPDX-License-Identifier: GPL-3.0-or-later
# What versanto.exe loads at run time on Windows, and the zip a Windows user unpacks and runs.
#
# Qt and the other libraries are linked as DLLs (which keeps their LGPL terms simple for whoever
# ships the program), so the folder holds their DLLs, the compiler runtime they link (a MinGW Qt
# keeps it in its bin folder), the platform plugin in platforms/, the native styles in styles/
# and so on. Qt finds plugins in those folders beside the program without a qt.conf.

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

# The built-in player's sound output: Qt Multimedia's DLL, which holds the WASAPI output itself.
# A Qt Multimedia built with its Windows Media Foundation plugin ships that too, in multimedia/;
# the one of scripts/build-qtmultimedia-mingw.sh has none, as nothing here plays through it.
set(VERSANTO_MULTIMEDIA_PLUGINS)
if(TARGET versanto_audio_engine)
    list(APPEND VERSANTO_QT_DLLS $<TARGET_FILE:Qt6::Multimedia>)
    if(TARGET Qt6::QWindowsMediaPlugin)
        list(APPEND VERSANTO_MULTIMEDIA_PLUGINS $<TARGET_FILE:Qt6::QWindowsMediaPlugin>)
    endif()
endif()
# FFmpeg, SoundTouch and TagLib: the DLLs in the bin folders of their prefixes (scripts/build-
# ffmpeg-mingw.sh and the others build nothing there but what the program loads), with the
# licences they keep in share/licenses. Qt Multimedia's prefix is Qt's, taken above.
set(VERSANTO_LIBRARY_DLLS)
set(VERSANTO_LIBRARY_LICENSES)
if(TARGET versanto_audio OR TARGET versanto_songtags)
    foreach(prefix ${QT_ADDITIONAL_PACKAGES_PREFIX_PATH})
        if(EXISTS ${prefix}/lib/pkgconfig AND NOT EXISTS ${prefix}/lib/cmake/Qt6)
            file(GLOB dlls ${prefix}/bin/*.dll)
            list(APPEND VERSANTO_LIBRARY_DLLS ${dlls})
        endif()
        if(EXISTS ${prefix}/share/licenses)
            list(APPEND VERSANTO_LIBRARY_LICENSES ${prefix}/share/licenses/)
        endif()
    endforeach()
endif()

set(multimedia_copy)
if(VERSANTO_MULTIMEDIA_PLUGINS)
    set(multimedia_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_MULTIMEDIA_PLUGINS}
                        ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/multimedia)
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
            ${bin}/multimedia
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_QT_DLLS} $<TARGET_FILE:Qt6::Test>
            ${VERSANTO_RUNTIME_DLLS} ${VERSANTO_LIBRARY_DLLS} ${bin}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_PLATFORM_PLUGIN} ${bin}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VERSANTO_STYLE_PLUGIN} ${bin}/styles
    ${tls_copy}
    ${multimedia_copy}
    VERBATIM)

install(FILES ${VERSANTO_QT_DLLS} ${VERSANTO_RUNTIME_DLLS} ${VERSANTO_LIBRARY_DLLS}
        DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${VERSANTO_PLATFORM_PLUGIN} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${VERSANTO_STYLE_PLUGIN} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
if(VERSANTO_TLS_PLUGINS)
    install(FILES ${VERSANTO_TLS_PLUGINS} DESTINATION ${CMAKE_INSTALL_BINDIR}/tls)
endif()
if(VERSANTO_MULTIMEDIA_PLUGINS)
    install(FILES ${VERSANTO_MULTIMEDIA_PLUGINS} DESTINATION ${CMAKE_INSTALL_BINDIR}/multimedia)
endif()

# What a user reads first, and the licences: the program's own (GPL 3 or later), Qt's (LGPL 3,
# which builds on the GPL 3's text; Debian's copies of both), and those the libraries' build
# scripts keep with them (FFmpeg LGPL 2.1, SoundTouch LGPL 2.1, TagLib LGPL 2.1 / MPL 1.1).
install(FILES ${PROJECT_SOURCE_DIR}/resources/windows/README.txt DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_BINDIR}/licenses/versanto)
install(FILES /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3
        DESTINATION ${CMAKE_INSTALL_BINDIR}/licenses/qt)
if(VERSANTO_LIBRARY_LICENSES)
    install(DIRECTORY ${VERSANTO_LIBRARY_LICENSES} DESTINATION ${CMAKE_INSTALL_BINDIR}/licenses)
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
            -DZIP=${VERSANTO_ZIP} -DSTRIP=${CMAKE_STRIP}
            -P ${PROJECT_SOURCE_DIR}/cmake/pack_windows_zip.cmake
    DEPENDS versanto versanto-cli versanto_windows_runtime
            ${PROJECT_SOURCE_DIR}/resources/versanto.txt
            ${PROJECT_SOURCE_DIR}/resources/windows/README.txt
            ${PROJECT_SOURCE_DIR}/cmake/pack_windows_zip.cmake
    COMMENT "Packing ${VERSANTO_ZIP_FOLDER}.zip"
    VERBATIM)
add_custom_target(versanto_zip ALL DEPENDS ${VERSANTO_ZIP})
