#!/usr/bin/env bash
# Checks that includes run one way through the layers of src/: each folder may include
# only its own headers and those of the folders below it. Prints every include that
# points upward and exits 1 if there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

# Each folder and the folders it may include besides itself.
declare -A allowed=(
    [console]=""
    [design]="console"
    [lineart]="design console"
    [layout]="design console"
    [files]="design console"
    [charset]="design console"
    [picture]="lineart design console"
    [bigtext]="design console"
    [editor]="bigtext lineart layout files charset design console"
    [cli]="editor bigtext picture lineart layout files charset design console"
)

status=0
for folder in "${!allowed[@]}"; do
    [ -d "$folder" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
        [ "$target" = "$folder" ] && continue
        case " ${allowed[$folder]} " in
            *" $target "*) ;;
            *) echo "upward include: src/$file includes $target/"; status=1 ;;
        esac
    done < <(grep -rHE '^#include "[a-z_]+/' "$folder" || true)
done
exit $status
