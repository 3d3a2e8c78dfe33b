# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Quorvex developers
# Which tests a machine can run, by what it has installed rather than by its release's number.

# Sets `variable` to the words of a package list of scripts/lib/common.sh, where the project's
# package names stand once.
function(quorvex_package_list variable name)
    execute_process(COMMAND bash -c "source \"$1\" && echo \"\${${name}[*]}\""
        bash "${PROJECT_SOURCE_DIR}/scripts/lib/common.sh"
        OUTPUT_VARIABLE words OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(words UNIX_COMMAND "${words}")
    set(${variable} ${words} PARENT_SCOPE)
endfunction()

# Sets `result` to TRUE when every named Debian package is installed, each at least at the version
# given after ">=" (Debian's own ordering, epochs included: "kwin-wayland>=4:6"), else FALSE; the
# first one missing or too old is named in `${result}_WHY`.
function(quorvex_debian_packages_installed result)
    foreach(wanted IN LISTS ARGN)
        string(REGEX MATCH "^([^>]+)(>=(.+))?$" parsed "${wanted}")
        set(package "${CMAKE_MATCH_1}")
        set(least "${CMAKE_MATCH_3}")
        execute_process(COMMAND dpkg-query -W "-f=\${Status} \${Version}" "${package}"
            OUTPUT_VARIABLE state RESULT_VARIABLE status ERROR_QUIET)
        if(NOT status EQUAL 0 OR NOT state MATCHES "^install ok installed ")
            set(${result} FALSE PARENT_SCOPE)
            set(${result}_WHY "${package} is not installed" PARENT_SCOPE)
            return()
        endif()
        if(least)
            string(REGEX REPLACE "^install ok installed " "" version "${state}")
            execute_process(COMMAND dpkg --compare-versions "${version}" ge "${least}"
                RESULT_VARIABLE older)
            if(NOT older EQUAL 0)
                set(${result} FALSE PARENT_SCOPE)
                set(${result}_WHY "${package} is ${version}, older than ${least}" PARENT_SCOPE)
                return()
            endif()
        endif()
    endforeach()
    set(${result} TRUE PARENT_SCOPE)
endfunction()
