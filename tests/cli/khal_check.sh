#!/usr/bin/env bash
# khal_check.sh ORIEL_CLI: tasks exported as iCalendar show in khal, a calendar program of its
# own, at the same local times, across the spring change of daylight saving time, timed and
# all-day.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=Europe/Berlin XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config LC_ALL=C.UTF-8
data=$work/data
o() { "$cli" --data-dir "$data" "$@" >/dev/null; }
mkdir -p "$work/cal" "$work/config"
o add 2027-03-27 --time 09:30 "Before the change"
o add 2027-03-29 --time 09:30 "After the change"
o add 2027-03-28 "All day"
"$cli" --data-dir "$data" export --ics "$work/oriel.ics"

cat >"$work/khal.conf" <<CONF
[calendars]
[[oriel]]
path = $work/cal
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = Europe/Berlin
default_timezone = Europe/Berlin
CONF
khal -c "$work/khal.conf" import --batch -a oriel "$work/oriel.ics"
listed=$(khal -c "$work/khal.conf" list --format "{start-date} {start-time} {title}" \
    --day-format "" 2027-03-26 2027-03-31)
echo "$listed"
status=0
for line in "2027-03-27 09:30 Before the change" "2027-03-29 09:30 After the change" \
            "2027-03-28  All day"; do
    grep -qxF "$line" <<<"$listed" || { echo "khal does not show: $line"; status=1; }
done
exit $status
