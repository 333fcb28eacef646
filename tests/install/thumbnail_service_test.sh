#!/usr/bin/env bash
# Thumbnails through a real thumbnail service: Xfce's tumbler on a private
# session bus, with the installed tree's thumbnailer entry as the only one it
# knows, asked over org.freedesktop.thumbnails.Thumbnailer1 for each MODEL.
# Every model must end up in the freedesktop cache
# (~/.cache/thumbnails/normal/<md5 of the file URI>.png) as a whole PNG of
# 128 x 128 pixels that names its file. Exit status 77 (skipped) only when
# tumbler is not installed.
# Usage: thumbnail_service_test.sh BUILD_DIR MIME_TYPE=MODEL...
# (KEEP_SCRATCH=1 keeps the scratch folder, with the signals and the
# service's messages, for a look.)
set -euo pipefail
build=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }

tumblerd=
for f in /usr/lib/*/tumbler-1/tumblerd /usr/lib/tumbler-1/tumblerd; do
    [ -x "$f" ] && tumblerd=$f && break
done
if [ -z "$tumblerd" ]; then
    echo "SKIP: tumbler is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
fi
for tool in dbus-run-session dbus-monitor gdbus /usr/bin/python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test installs dbus and libglib2.0-bin)"
done

scratch=$(mktemp -d)
trap '[ -n "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir -p "$scratch/home" "$scratch/models" "$scratch/system"
# The system's MIME database, by which the service's image loader knows a
# PNG, without the system's own thumbnailer entries.
ln -s /usr/share/mime "$scratch/system/mime"
uris=()
types=()
for entry in "$@"; do
    cp "${entry#*=}" "$scratch/models/"
    uris+=("file://$scratch/models/$(basename "${entry#*=}")")
    types+=("${entry%%=*}")
done

# Runs on the private bus: tumbler, a monitor of its signals, the request,
# and a wait for its Finished signal that gives up after a generous time.
cat >"$scratch/on_bus.sh" <<'INNER'
set -euo pipefail
scratch=$1 tumblerd=$2 uris=$3 types=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
# Waits until FILE holds a line matching PATTERN, for at most 120 s.
wait_for() {
    local file=$1 pattern=$2 what=$3 tries=0
    until grep -q -e "$pattern" "$file" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -le 1200 ] || fail "no $what after 120 s; the service said: $(cat "$scratch/tumblerd.log")"
        sleep 0.1
    done
}
service=org.freedesktop.thumbnails.Thumbnailer1
dbus-monitor --session "type='signal',interface='$service'" >"$scratch/signals.txt" 2>&1 &
monitor=$!
"$tumblerd" >"$scratch/tumblerd.log" 2>&1 &
daemon=$!
trap 'kill "$monitor" "$daemon" 2>/dev/null || true' EXIT
wait_for "$scratch/signals.txt" NameAcquired "signal monitor"
gdbus wait --session --timeout 120 "$service" || fail "tumbler did not take $service within 120 s"
handle=$(gdbus call --session --dest "$service" --object-path /org/freedesktop/thumbnails/Thumbnailer1 \
    --method "$service.Queue" "$uris" "$types" normal default 0 | tr -cd '0-9')
[ -n "$handle" ] || fail "Queue gave no handle"
echo "$handle" >"$scratch/handle"
wait_for "$scratch/signals.txt" "member=Finished" "Finished signal for request $handle"
INNER

# GVariant string arrays: ['a','b'].
string_array() { local IFS=,; echo "[$*]"; }
quoted_uris=()
quoted_types=()
for i in "${!uris[@]}"; do
    quoted_uris+=("'${uris[i]}'")
    quoted_types+=("'${types[i]}'")
done
# The service runs with the environment given here: a private home and
# cache, the installed tree's share/ and the MIME database as data folders.
env HOME="$scratch/home" XDG_CACHE_HOME="$scratch/home/.cache" XDG_CONFIG_HOME="$scratch/home/.config" \
    XDG_DATA_HOME="$scratch/home/.local/share" XDG_DATA_DIRS="$prefix/share:$scratch/system" \
    PATH="$prefix/bin:$PATH" \
    dbus-run-session -- bash "$scratch/on_bus.sh" "$scratch" "$tumblerd" \
    "$(string_array "${quoted_uris[@]}")" "$(string_array "${quoted_types[@]}")" 2>"$scratch/bus.log" ||
    fail "the request did not finish: $(grep -v 'fd limit' "$scratch/bus.log")"

if grep -q "member=Error" "$scratch/signals.txt"; then
    fail "tumbler reported errors: $(grep -A8 'member=Error' "$scratch/signals.txt")"
fi
for uri in "${uris[@]}"; do
    thumbnail=$scratch/home/.cache/thumbnails/normal/$(printf '%s' "$uri" | md5sum | cut -d' ' -f1).png
    [ -f "$thumbnail" ] || fail "no thumbnail of $uri in the cache"
    # Every chunk whole with its checksum, the pixels all there, 128 x 128,
    # and the file's URI in Thumb::URI.
    /usr/bin/python3 - "$thumbnail" "$uri" <<'CHECK' || fail "$thumbnail (of $uri) is no whole 128 x 128 thumbnail"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
at, chunks, pixels, texts = 8, [], b"", {}
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
    assert zlib.crc32(kind + body) == crc, "bad checksum"
    chunks.append(kind)
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        pixels += body
    elif kind == b"tEXt":
        key, _, value = body.partition(b"\0")
        texts[key] = value
    at += 12 + length
assert chunks[0] == b"IHDR" and chunks[-1] == b"IEND", "chunks out of order"
assert (width, height) == (128, 128), f"{width} x {height}"
channels = {2: 3, 6: 4}[colour]
assert len(zlib.decompress(pixels)) == height * (1 + width * channels * depth // 8), "pixels missing"
assert texts.get(b"Thumb::URI") == sys.argv[2].encode(), f"Thumb::URI is {texts.get(b'Thumb::URI')}"
CHECK
done
echo "thumbnail service OK: ${#uris[@]} thumbnails"
