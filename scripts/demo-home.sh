#!/bin/sh
# Creates the embedded demo databases on first use and the demo terminal of a role:
#   customer (120.01.001), rep (PLS01) or office (OFIS).
set -e
build="$1"
role="${2:-customer}"
demo="$build/demo"
data="$(mkdir -p "$demo/data" && cd "$demo/data" && pwd)"
server="$build/src/server/kaveltra-server"
client="$build/src/kaveltra"

if [ ! -f "$data/siparis.db" ]; then
    "$server" init --data "$data"
    "$server" demo --data "$data"
    date +%Y-%m > "$data/demo-month"
elif [ -f "$data/demo-month" ] && [ "$(cat "$data/demo-month")" != "$(date +%Y-%m)" ]; then
    echo "Not: demo verisi $(cat "$data/demo-month") ayında yazıldı; bu ayın ve bu yılın sayfaları eksik görünebilir." >&2
    echo "     Güncel demo için: rm -rf $demo && make run" >&2
fi

case "$role" in
    customer) kind=1; user=120.01.001 ;;
    rep) kind=0; user=PLS01 ;;
    office) kind=0; user=OFIS ;;
    *) echo "ROLE must be customer, rep or office" >&2; exit 2 ;;
esac

home="$demo/$role"
if [ ! -f "$home/Kurulum.ini" ]; then
    "$client" install --home "$home" --kind "$kind" --terminal 1 --user "$user" --host "$data" \
        --db-login kaveltra --db-name B2B --initial-password 0000
fi
