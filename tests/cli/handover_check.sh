#!/usr/bin/env bash
# handover_check.sh ORIEL ORIEL_CLI: while the window runs, oriel-cli's changes are made by the
# window and answered with their exit status, files another program replaced are read again,
# and the window's saves (up to its last one, at the end) keep all of it.
set -euo pipefail
oriel=$1
cli=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/run" "$work/config" "$work/data" "$work/other"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config ORIEL_DATA_DIR=$work/data
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
data=$work/data
fail() { echo "FAIL: $*" >&2; exit 1; }

"$oriel" >"$work/window.log" 2>&1 &
pid=$!
for _ in $(seq 200); do
    [ -S "$work/run/oriel-$(id -u)" ] && break
    sleep 0.05
done
[ -S "$work/run/oriel-$(id -u)" ] || fail "the window did not start"

key=$("$cli" --data-dir "$data" add 2027-01-05 --time 9:30 "Handed over")
[ "$key" = "$(printf '%s' "$key" | grep -E '^[0-9]+\.[0-9]+$')" ] || fail "no key: $key"
status=0
err=$("$cli" --data-dir "$data" done 99999.5 2>&1) || status=$?
[ "$status" = 1 ] || fail "an unknown ID ended with $status"
grep -q 'unknown ID' <<<"$err" || fail "no message for the unknown ID: $err"
"$cli" --data-dir "$data" agenda 2027-01-05 | grep -q "Handed over" || fail "the change is not in the file"

# Another program replaces the to-do list by a rename, as editors and sync tools do.
"$cli" --data-dir "$work/other" todo add "Written elsewhere" >/dev/null
cp "$work/other/gridNon.grd" "$data/gridNon.grd.new"
mv "$data/gridNon.grd.new" "$data/gridNon.grd"
# The window's next change of that list is made on what the other program left.
"$cli" --data-dir "$data" todo add "Second" >/dev/null
"$cli" --data-dir "$data" done "$key" >/dev/null

kill -TERM "$pid"
wait "$pid" || true
pid=
todos=$("$cli" --data-dir "$data" agenda --todo)
grep -q "Written elsewhere" <<<"$todos" || fail "the replaced to-do list was written over: $todos"
grep -q "Second" <<<"$todos" || fail "the handed-over to-do is gone: $todos"
"$cli" --data-dir "$data" agenda 2027-01-05 --json | grep -q '"done": true' \
    || fail "the task lost its done mark at the window's last save"
echo ok
