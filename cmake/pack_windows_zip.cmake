# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DBUILD_DIR=<build> -DFOLDER=<name> -DZIP=<file.zip> [-DSTRIP=<strip>] -P pack_windows_zip.cmake
# Installs the build into a fresh folder FOLDER (programs and DLLs stripped) and packs that
# folder, by its name, as ZIP.
get_filename_component(stage ${ZIP} DIRECTORY)
set(stage ${stage}/zip-stage)
file(REMOVE_RECURSE ${stage})
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage}/${FOLDER} --strip
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
# The DLLs beside them are stripped too: the MinGW runtime's come with their symbols (libstdc++
# alone is 23 MB so), which no user needs.
if(STRIP)
    file(GLOB_RECURSE dlls ${stage}/${FOLDER}/*.dll)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${dlls} COMMAND_ERROR_IS_FATAL ANY)
endif()
file(REMOVE ${ZIP})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${FOLDER}
    WORKING_DIRECTORY ${stage}
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${stage})
