#!/usr/bin/env bash
# Every include of a source folder stays inside the layers the developers' notes allow it: the
# table between <!-- layers --> and <!-- /layers --> in docs/development.md. The build fails on an
# include that reaches up already; this catches one the build cannot see (a header nobody
# compiles yet, a folder missing from the table).
# usage: layers_check.sh SOURCE_DIR
set -u
source_dir="$1"
table="$source_dir/docs/development.md"
fail() {
  echo "FAIL: $*"
  exit 1
}

declare -A layer_of may
while IFS='|' read -r _ layer folders allowed _; do
  layer=$(echo "$layer" | tr -d ' ')
  [[ -z $layer || $layer == Layer || $layer == ---* ]] && continue
  for folder in $(echo "$folders" | tr -d '`,'); do layer_of[$folder]=$layer; done
  may[$layer]=" $(echo "$allowed" | tr -d ',') "
done < <(sed -n '/<!-- layers -->/,/<!-- \/layers -->/p' "$table" | grep '^|')
((${#layer_of[@]} > 0)) || fail "no layer table in $table"

checked=0
wrong=()
for dir in "$source_dir"/src/*/; do
  folder=$(basename "$dir")
  layer=${layer_of[$folder]:-}
  [[ -n $layer ]] || fail "src/$folder/ is in no layer of the table"
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(echo "$hit" | sed -E 's/.*#include "([a-z_]+)\/.*/\1/')
    target_layer=${layer_of[$target]:-}
    checked=$((checked + 1))
    if [[ -z $target_layer ]]; then
      wrong+=("${file#"$source_dir"/} includes $target/, which is in no layer")
    elif [[ ${may[$layer]} != *" $target_layer "* ]]; then
      wrong+=("${file#"$source_dir"/} ($layer) includes $target/ ($target_layer)")
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include "[a-z_]+/' "$dir" --include='*.h' \
    --include='*.cpp' --include='*.inc')
done
((checked > 100)) || fail "only $checked includes found: the pattern no longer matches them"
if ((${#wrong[@]} > 0)); then
  printf '%s\n' "${wrong[@]}"
  fail "${#wrong[@]} includes reach outside their layer"
fi
echo "$checked includes, all within their layers"
