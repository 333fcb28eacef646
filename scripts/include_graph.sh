#!/usr/bin/env bash
# Prints the include graph between the source folders: for each folder the
# folders its files include, with the number of #include lines, and then every
# include that goes upward against the intended layer order. With --check it
# ends with status 1 when any include goes upward (a test runs it so).
# Usage: scripts/include_graph.sh [--check]
set -euo pipefail
shopt -s globstar nullglob
cd "$(dirname "$0")/.."

# The order, bottom first. A folder may include its own headers and those of
# the levels below; folders on one level (display and model; app and api; the
# programs app/qt and cli) include nothing of each other. The public headers
# (include/prismet, included as "prismet/...") include only each other and
# are included only by api, which implements them, and cli, which uses
# nothing else: cli includes no folder of the core. python (the Python
# module's bindings) is a program on the public headers, as cli is.
folders=(platform display model readers render scene session app api include/prismet app/qt cli python)
declare -A level=([platform]=0 [display]=1 [model]=1 [readers]=2 [render]=3 [scene]=4 [session]=5 [app]=6 [api]=6
                  [include/prismet]=7 [app/qt]=7 [cli]=8 [python]=8)
# Folders that include only these (their own headers always).
declare -A only=([cli]="include/prismet" [python]="include/prismet" [include/prismet]="")
# Folders included only by these.
declare -A only_by=([include/prismet]="api cli python")

# Sets `to` to the folder an include path names; empty for anything else
# (generated ui_*.h headers, paths outside the source folders).
folder_of() {
    to=
    case $1 in
        app/qt/*) to=app/qt ;;
        prismet/*) to=include/prismet ;;
        */*) [[ -n ${level[${1%%/*}]+set} ]] && to=${1%%/*} ;;
    esac
    return 0
}

# Whether an include from folder $1 of folder $2 goes against the layers.
against_layers() {
    [[ $2 == "$1" ]] && return 1
    if [[ -n ${only_by[$2]+set} ]]; then
        [[ " ${only_by[$2]} " != *" $1 "* ]]
    elif [[ -n ${only[$1]+set} ]]; then
        [[ " ${only[$1]} " != *" $2 "* ]]
    else
        ((level[$2] >= level[$1]))
    fi
}

# The files of one folder; app's own files exclude those of app/qt.
files_of() {
    if [[ $1 == app ]]; then
        printf '%s\n' app/*.h app/*.cpp
    else
        printf '%s\n' "$1"/**/*.h "$1"/**/*.cpp
    fi
}

upward=()
for from in "${folders[@]}"; do
    declare -A count=()
    mapfile -t files < <(files_of "$from" | LC_ALL=C sort)
    ((${#files[@]} > 0)) || continue
    while IFS= read -r line; do
        file=${line%%:*}
        header=${line#*#include \"}
        header=${header%%\"*}
        folder_of "$header"
        [[ -z $to ]] && continue
        count[$to]=$((${count[$to]:-0} + 1))
        if against_layers "$from" "$to"; then
            upward+=("$(printf '%-19s %s -> %s' "$from -> $to" "$file" "$header")")
        fi
    done < <(grep -H '^#include "' "${files[@]}")
    printf '%-9s includes' "$from"
    for to in "${folders[@]}"; do
        [[ -n ${count[$to]+set} ]] && printf ' %s %s' "$to" "${count[$to]}"
    done
    echo
    unset count
done

echo
echo "Upward includes (order, bottom first: platform, display and model, readers, render, scene, session, app and api, then app/qt, the public headers, cli and python; cli and python on the public headers only):"
if ((${#upward[@]} == 0)); then
    echo "none"
else
    printf '%s\n' "${upward[@]}" | LC_ALL=C sort
    echo "${#upward[@]} upward includes"
    [[ ${1:-} == --check ]] && exit 1
fi
exit 0
