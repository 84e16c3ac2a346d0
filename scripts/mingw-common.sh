# SPDX-License-Identifier: GPL-3.0-or-later
# What every script that cross-builds a library for Windows from Debian's source shares
# (sourced, not run): the mingw-w64 toolchain, installing what a build needs, the deb-src entry
# made from the machine's own apt sources, fetching a source package with apt, and the cache
# folder with its stamp and lock.
#
# A library script goes like this:
#     source scripts/mingw-common.sh
#     mingw_begin ffmpeg ffmpeg "${options[@]}"   # prints the prefix and exits when cached
#     ... build into "$prefix" from "$src", logging through run ...
#     mingw_done
# Its last line on stdout is the prefix, whether it was built or found in the cache.

mingw_triplet=x86_64-w64-mingw32
# The CMake toolchain every library and the Qt of build-qt-mingw.sh are built with.
mingw_toolchain="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $mingw_triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $mingw_triplet-g++-posix)
set(CMAKE_RC_COMPILER $mingw_triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$mingw_triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"
mingw_cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/versanto

mingw_log() { printf '%s: %s\n' "${mingw_name:-mingw}" "$*" >&2; }

# mingw_install PACKAGE...: installs those of the Debian packages that are missing.
mingw_install() {
    local p missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        mingw_log "installing ${missing[*]}"
        # Several builds start at once (scripts/test.sh runs Qt's beside the libraries'); they
        # take turns here, and wait for any other apt rather than fail on its lock.
        mkdir -p "$mingw_cache_root"
        (
            flock 8
            export DEBIAN_FRONTEND=noninteractive
            apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
            apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
                "${missing[@]}" >&2
        ) 8>"$mingw_cache_root/apt.lock"
    fi
}

# mingw_deb_src SOURCE_PACKAGE: makes sure apt knows the source package, adding deb-src entries
# that mirror the machine's own deb entries (same archives, suites and keys) when it does not.
mingw_deb_src() {
    local src_list=/etc/apt/sources.list.d/versanto-src.sources
    mkdir -p "$mingw_cache_root"
    # (Whole outputs are matched: grep -q would end apt-cache early, failing the pipe.)
    [[ $(apt-cache showsrc "$1" 2>/dev/null) == *Package:* ]] && return 0
    (
        flock 8
        [[ $(apt-cache showsrc "$1" 2>/dev/null) == *Package:* ]] && exit 0
        mingw_log "adding deb-src entries ($src_list)"
        {
            # deb822 files: every enabled stanza of Types deb, with the same archive and keys.
            local f
            for f in /etc/apt/sources.list.d/*.sources; do
                [[ -e $f && $f != "$src_list" ]] || continue
                awk '
                    function flush() {
                        if (types ~ /(^|[ \t])deb([ \t]|$)/ && tolower(enabled) != "no" && uris != "")
                            printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s\n",
                                uris, suites, components, signed (signed == "" ? "" : "\n")
                        types = enabled = uris = suites = components = signed = ""; key = ""
                    }
                    /^#/ { next }
                    /^[ \t]*$/ { flush(); next }
                    /^[ \t]/ { if (key == "signed-by") signed = signed "\n" $0; next }
                    {
                        key = tolower(substr($0, 1, index($0, ":") - 1))
                        value = substr($0, index($0, ":") + 1); sub(/^[ \t]+/, "", value)
                        if (key == "types") types = value
                        else if (key == "enabled") enabled = value
                        else if (key == "uris") uris = value
                        else if (key == "suites") suites = value
                        else if (key == "components") components = value
                        else if (key == "signed-by") signed = "Signed-By: " value
                    }
                    END { flush() }
                ' "$f"
            done
            # One-line sources.list entries, turned into the same form.
            { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
                awk '$1 == "deb" {
                    opts = ""
                    if ($2 ~ /^\[/) { while ($2 !~ /\]$/) { opts = opts " " $2; $2 = ""; $0 = $0 }
                                      opts = opts " " $2; $2 = ""; $0 = $0 }
                    signed = ""
                    if (match(opts, /signed-by=[^] ]+/)) signed = "Signed-By: " substr(opts, RSTART + 10, RLENGTH - 10) "\n"
                    comps = ""; for (i = 4; i <= NF; i++) comps = comps (i > 4 ? " " : "") $i
                    printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s\n", $2, $3, comps, signed
                }'
        } >"$src_list"
        apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
    ) 8>"$mingw_cache_root/apt.lock"
}

# mingw_source_version SOURCE_PACKAGE: the newest version of it that apt offers.
mingw_source_version() {
    local v best=
    for v in $(apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }'); do
        if [[ -z $best ]] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
    done
    [[ -n $best ]] || { mingw_log "apt has no source package $1"; return 1; }
    printf '%s\n' "$best"
}

# mingw_script_code: the running build script's code without its comments. It is part of the
# cache key, so a changed patch to a source or a changed build step builds anew, while a
# reworded comment does not.
# (Every build script sits beside this file, and may have changed folder since it started.)
mingw_script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mingw_script_code() {
    sed -e '/^[[:space:]]*#/d' -e '/^[[:space:]]*$/d' "$mingw_script_dir/$(basename "$0")"
}

# mingw_begin NAME SOURCE_PACKAGE OPTION...: sets prefix (the cache folder, named after the
# library, its upstream version and a hash of the Debian version, the options, the toolchain
# and the script's code), and when a finished build is there, prints it and exits. Otherwise
# takes the library's lock and prepares: work (a scratch folder beside the result), build_log,
# the toolchain file mingw_toolchain_file, and src (the source, fetched and unpacked by apt).
# Commands of the build go through run, which runs them at a low priority into the log.
mingw_begin() {
    mingw_name=$1
    local src_package=$2
    shift 2
    mkdir -p "$mingw_cache_root"
    mingw_install dpkg-dev
    mingw_deb_src "$src_package"
    deb_version=$(mingw_source_version "$src_package")
    local version=${deb_version#*:}
    version=${version%-*}
    version=${version%%+*}
    local hash
    hash=$(printf '%s\n' "$deb_version" "$@" "$mingw_toolchain" "$(mingw_script_code)" |
        sha256sum | cut -c1-10)
    prefix=$mingw_cache_root/$mingw_name-mingw-$version-$hash
    mingw_stamp=$prefix/.complete
    if [[ -f $mingw_stamp ]]; then
        echo "$prefix"
        exit 0
    fi
    # Two test runs at once build it once.
    exec 9>"$mingw_cache_root/$mingw_name-mingw.lock"
    flock 9
    if [[ -f $mingw_stamp ]]; then
        echo "$prefix"
        exit 0
    fi
    mingw_started=$SECONDS
    rm -rf "$prefix"
    mkdir -p "$prefix/share/versanto"
    printf '%s' "$mingw_toolchain" >"$prefix/share/versanto/mingw-w64-x86_64.cmake"
    mingw_toolchain_file=$prefix/share/versanto/mingw-w64-x86_64.cmake
    build_log=$prefix/build.log
    : >"$build_log"
    work=$(mktemp -d "$prefix/.build.XXXXXX")
    trap mingw_on_exit EXIT
    mingw_log "fetching the $src_package $deb_version source with apt"
    (cd "$work" && run apt-get source --only-source "$src_package=$deb_version")
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$src_package-*" | head -1)
    [[ -d $src ]] || { mingw_log "apt-get source unpacked nothing"; exit 1; }
    mingw_stamp_text="$src_package $deb_version
$*"
}

mingw_on_exit() {
    local rc=$?
    if ((rc != 0)); then
        mingw_log "failed; the end of $build_log:"
        tail -n 60 "$build_log" >&2 || true
    fi
}

mingw_heavy=(nice -n 19)
command -v ionice >/dev/null && mingw_heavy+=(ionice -c3)
run() { "${mingw_heavy[@]}" "$@" >>"$build_log" 2>&1; }

# mingw_cmake CMAKE_OPTION...: configures the unpacked source with CMake for Windows (Release,
# shared libraries, into the prefix), builds and installs it.
mingw_cmake() {
    mingw_install g++-mingw-w64-x86-64-posix cmake ninja-build
    mingw_log "configuring in $work/build (log: $build_log)"
    run cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$mingw_toolchain_file" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=ON "$@"
    mingw_log "building"
    run cmake --build "$work/build" --parallel "$(nproc)"
    run cmake --install "$work/build" --strip
}

# mingw_done: removes the scratch folder, stamps the result and prints its prefix.
mingw_done() {
    rm -rf "$work"
    printf '%s\n' "$mingw_stamp_text" >"$mingw_stamp"
    mingw_log "built in $(((SECONDS - mingw_started + 30) / 60)) min"
    echo "$prefix"
}
