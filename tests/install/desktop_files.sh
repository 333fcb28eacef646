# shellcheck shell=bash
# Checks shared by the install and package tests: check_desktop_tree PREFIX
# MODEL SCRATCH looks at an installed tree (PREFIX/bin, PREFIX/share).
# Sourced; `fail` must be defined.

# The value of KEY in an ini-style FILE.
entry_value() { sed -n "s/^$2=//p" "$1"; }

# Width and height of a PNG from its IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

check_desktop_tree() {
    local prefix=$1 model=$2 scratch=$3
    local share=$prefix/share
    local f
    for f in bin/prismet bin/prismet-render share/applications/prismet.desktop share/mime/packages/prismet.xml \
        share/man/man1/prismet.1 share/man/man1/prismet-render.1 share/thumbnailers/prismet.thumbnailer \
        share/icons/hicolor/scalable/apps/prismet.svg; do
        [ -f "$prefix/$f" ] || fail "$f is not installed"
    done
    [ -x "$prefix/bin/prismet-render" ] || fail "prismet-render is not executable"
    # prismet-render runs on the library, found beside it in PREFIX/lib.
    [ -f "$prefix/lib/libprismet.so.0" ] || fail "lib/libprismet.so.0 is not installed"

    desktop-file-validate "$share/applications/prismet.desktop" || fail "the desktop entry does not validate"

    # Icons: the usual hicolor sizes, each PNG as large as its folder says.
    local size found
    for size in 16 22 24 32 48 64 128 256; do
        f=$share/icons/hicolor/${size}x${size}/apps/prismet.png
        [ -f "$f" ] || fail "no ${size}x${size} icon"
        found=$(png_size "$f")
        [ "$found" = "${size}x${size}" ] || fail "$f is $found"
    done

    # The MIME package compiles, and maps each extension to the type the
    # desktop entry and the thumbnailer name.
    update-mime-database "$share/mime" || fail "update-mime-database refused prismet.xml"
    local ext type
    for ext in stl obj 3mf; do
        type=$(sed -n "s/^\\([^:]*\\):\\*\\.$ext\$/\\1/p" "$share/mime/globs")
        [ -n "$type" ] || fail "no MIME type for *.$ext"
        grep -q "^model/$ext\$" <<<"$type" || fail "*.$ext is $type, not model/$ext"
    done
    local desktop_types thumbnail_types
    desktop_types=$(entry_value "$share/applications/prismet.desktop" MimeType)
    thumbnail_types=$(entry_value "$share/thumbnailers/prismet.thumbnailer" MimeType)
    [ "$desktop_types" = "model/stl;model/obj;model/3mf;" ] || fail "desktop MimeType is '$desktop_types'"
    [ "$thumbnail_types" = "$desktop_types" ] || fail "thumbnailer MimeType '$thumbnail_types' differs"

    # Man pages render cleanly.
    local page warnings
    for page in prismet prismet-render; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done

    # The programs answer --version from the installed tree, with no display.
    local version
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/prismet" --version)
    [[ $version =~ ^prismet\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "prismet --version says '$version'"
    version=$("$prefix/bin/prismet-render" --version)
    [[ $version =~ ^prismet-render\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "prismet-render --version says '$version'"

    # The thumbnailer's command line, as a file manager fills it in, with the
    # installed bin first on PATH.
    local exec_line command out=$scratch/thumbnail.png
    exec_line=$(entry_value "$share/thumbnailers/prismet.thumbnailer" Exec)
    [ "$exec_line" = "prismet-render --thumbnail %s %i %o" ] || fail "thumbnailer Exec is '$exec_line'"
    [ "$(entry_value "$share/thumbnailers/prismet.thumbnailer" TryExec)" = prismet-render ] ||
        fail "thumbnailer TryExec"
    command=${exec_line//%s/128}
    command=${command//%i/\"$model\"}
    command=${command//%o/\"$out\"}
    PATH="$prefix/bin:$PATH" eval "$command" || fail "the thumbnailer command failed: $command"
    found=$(png_size "$out")
    [ "$found" = 128x128 ] || fail "the thumbnail is $found, not 128x128"
    # Colour type 6: RGBA.
    [ "$(od -An -tu1 -j25 -N1 "$out" | tr -d ' ')" = 6 ] || fail "the thumbnail has no alpha channel"
}
