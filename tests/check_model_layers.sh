#!/bin/sh
# The model's folders in the order their includes go: a folder includes only
# itself and the folders before it. screen/ stands apart and includes no other.
# usage: check_model_layers.sh <model folder>
set -eu
model="$1"
status=0
check() {
    folder=$1
    shift
    for later in "$@"; do
        if grep -n "#include \"model/$later/" "$model/$folder"/*.cpp "$model/$folder"/*.h; then
            echo "model/$folder includes model/$later, which comes after it" >&2
            status=1
        fi
    done
}
check base color collection settings exchange screen
check color collection settings exchange screen
check collection settings exchange screen
check settings exchange screen
check exchange screen
check screen base color collection settings exchange
exit $status
