#!/usr/bin/env bash
# The road of an order on the demo installation, walked by a script instead of a waiter:
# gwoman --headless and omsim in script mode on the LAN station port, a touch handheld (MAX, 11)
# and a keypad handheld (LEO, 13) log on; the MAX orders for table 12 from the group lists with
# side dishes and a kitchen note, learns a menu-card key and presses it again, types an article
# number and sends; the LEO orders for table 7 on its keypad and sends. Then the MAX pays table
# 12 by card (elpaysim answers as the payment middleware), its receipt coming out of its belt
# printer at the table (run-demo ticks the first row's belt printer), and the LEO settles table 7
# in cash on the till's printer. Printed on the way: the handhelds' screens, the table's rows in
# `bestellung`, the kitchen tickets, the belt paper and the till's receipt as previews (and as PNG
# pictures beside the archives), and the receipts in `kass`.
#
#   scripts/demo-walk.sh BUILD_DIR DEMO_DIR      (run-demo calls it; DEMO_DIR from gw_lay_out_demo)
set -euo pipefail

build=${1:?build folder}
demo=${2:?demo folder}
omsim=$build/tools/omsim/omsim
elpaysim=$build/tools/elpaysim/elpaysim
gwoman=$build/src/gwoman
ticketview=$build/tools/ticketview/gwoman-ticketview
program_dir=$demo/korvex
walk_dir=$demo/walk
readonly PORT=7400 MAX=11 LEO=13

# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

for tool in "$omsim" "$elpaysim" "$gwoman" "$ticketview"; do
    [[ -x $tool ]] || gw_die "$tool was not built"
done
command -v jq >/dev/null || gw_die "jq is missing (scripts/packages.txt)"
export KORVEX_WINDIR=$demo/windows QT_QPA_PLATFORM=offscreen
mkdir -p "$walk_dir"
rm -f "$walk_dir"/* "$program_dir"/*.TXT

gateway_pid=
elpaysim_pid=
cleanup() {
    [[ -n $gateway_pid ]] && kill -TERM "$gateway_pid" 2>/dev/null && wait "$gateway_pid" 2>/dev/null || true
    [[ -n $elpaysim_pid ]] && kill -TERM "$elpaysim_pid" 2>/dev/null || true
    [[ -n ${SIM_PID:-} ]] && kill -TERM "$SIM_PID" 2>/dev/null || true
}
trap cleanup EXIT

# omsim's lines are all kept in walk/omsim.jsonl; a command waits for its own reply line.
coproc SIM { exec "$omsim" --script --port "$PORT" 2>"$walk_dir/omsim.stderr"; }
reply=
sim() { # JSON command
    printf '%s\n' "$1" >&"${SIM[1]}"
    local line
    while IFS= read -r -t 60 line <&"${SIM[0]}"; do
        printf '%s\n' "$line" >>"$walk_dir/omsim.jsonl"
        if [[ $line == *'"reply"'* ]]; then
            reply=$line
            jq -e '.ok' <<<"$reply" >/dev/null || gw_die "omsim refused $1: $reply"
            return 0
        fi
    done
    gw_die "omsim gave no answer to $1"
}
wait_for() { # event, handheld
    sim "{\"cmd\":\"wait\",\"until\":\"$1\",\"oman\":$2,\"ms\":20000}"
}

# The handheld's display as text: title, the 26 x 20 cells, the buttons, an open list or message.
show_screen() { # handheld, caption
    sim "{\"cmd\":\"dump\",\"oman\":$1}"
    printf '\n--- handheld %s: %s ---\n' "$1" "$2"
    jq -r '.screen |
        (if (.title // "") != "" then "  [" + .title + "]" else empty end),
        ((.rows // []) | map(select(. != "")) | .[] | "  | " + .),
        (if ((.buttons // []) | length) > 0
            then "  buttons: " + ((.buttons // []) | map(.caption | gsub("\u0018"; "↑") | gsub("\u0019"; "↓")) | join("  "))
            else empty end),
        (if (.list // null) != null then "  open list: " + (.list | tostring) else empty end),
        (if (.message // null) != null then "  message: " + (.message | tostring) else empty end)' <<<"$reply"
}

# The index of an entry of a station list whose text starts with `text`.
list_index() { # list, text
    sim '{"cmd":"dump"}'
    jq -r --arg list "$1" --arg text "$2" \
        '.lists[] | select(.name == $list) | .entries | map(.text) | index(map(select(startswith($text)))[0]) + 1' \
        <<<"$reply"
}

gw_step "Starting elpaysim on the exchange folder $demo/elpay/InOut"
"$elpaysim" --folder "$demo/elpay/InOut" >"$walk_dir/elpaysim.log" 2>&1 &
elpaysim_pid=$!

gw_step "Starting omsim (LAN station on 127.0.0.1:$PORT) and gwoman --headless"
read -r -t 30 first <&"${SIM[0]}" || gw_die "omsim did not start"
printf '%s\n' "$first" >"$walk_dir/omsim.jsonl"
(cd "$program_dir" && exec "$gwoman" --headless </dev/null 2>"$walk_dir/gwoman.log") &
gateway_pid=$!
sim '{"cmd":"wait","until":"gateway","ms":30000}'

gw_step "Two handhelds log on: a touch handheld (MAX $MAX) and a keypad handheld (LEO $LEO)"
sim "{\"cmd\":\"logon\",\"oman\":$MAX,\"model\":\"MAX\",\"devices\":{\"firmware\":201,\"bluetooth\":true,\"card_reader\":true}}"
wait_for screen "$MAX"
sim "{\"cmd\":\"logon\",\"oman\":$LEO,\"model\":\"LEO\",\"devices\":{\"firmware\":12}}"
wait_for screen "$LEO"
sleep 1
show_screen "$MAX" "main menu"
show_screen "$LEO" "keypad main menu"

gw_step "MAX: table 12, a dish from the group lists, side dishes and a kitchen note"
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\"Bestellen\"}"
wait_for numpad "$MAX"
sim "{\"cmd\":\"numpad\",\"oman\":$MAX,\"text\":\"12\"}"
wait_for screen "$MAX"
group=$(list_index GRP1 Hauptgerichte)
dish=$(list_index 0003 Zwiebelrostbraten)
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\"..\"}"
sim "{\"cmd\":\"list\",\"oman\":$MAX,\"index\":$group}"
sim "{\"cmd\":\"list\",\"oman\":$MAX,\"index\":$dish}"
wait_for screen "$MAX"
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\"B\"}"
sim "{\"cmd\":\"list\",\"oman\":$MAX,\"entries\":[{\"index\":1,\"quantity\":2},{\"index\":3,\"quantity\":1}]}"
wait_for screen "$MAX"
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\"I\"}"
sim "{\"cmd\":\"list\",\"oman\":$MAX,\"index\":1}"
wait_for screen "$MAX"
show_screen "$MAX" "order pad after list, side dishes and kitchen note"

gw_step "MAX: menu-card key 1 (Leberknödelsuppe) is not learned yet: learn it from list FULL, press it again"
soup=$(list_index FULL Leberknödelsuppe)
sim "{\"cmd\":\"key\",\"oman\":$MAX,\"scancode\":1}"
wait_for list "$MAX"
show_screen "$MAX" "list FULL opened to learn key 1"
sim "{\"cmd\":\"list\",\"oman\":$MAX,\"index\":$soup}"
wait_for screen "$MAX"
sim "{\"cmd\":\"key\",\"oman\":$MAX,\"scancode\":1}"
wait_for screen "$MAX"
sim "{\"cmd\":\"key\",\"oman\":$MAX,\"scancode\":19}"
wait_for screen "$MAX"
show_screen "$MAX" "pad after the learned key twice and the Helles key"

gw_step "MAX: article number 802 (Cappuccino) on the numpad, then send"
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\"Nr\"}"
wait_for numpad "$MAX"
sim "{\"cmd\":\"numpad\",\"oman\":$MAX,\"text\":\"802\"}"
wait_for screen "$MAX"
show_screen "$MAX" "pad before sending"
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\" Bestellen \"}"
wait_for screen "$MAX"
show_screen "$MAX" "after sending"

gw_step "LEO: new order (OK), table 7 (ENTER), article 601 (ENTER), one more (PLUS), send (OK)"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"\",\"terminator\":\"OK\"}"
wait_for screen "$LEO"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"7\",\"terminator\":\"ENTER\"}"
wait_for screen "$LEO"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"601\",\"terminator\":\"ENTER\"}"
wait_for screen "$LEO"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"\",\"terminator\":\"PLUS\"}"
wait_for screen "$LEO"
show_screen "$LEO" "keypad order for table 7"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"\",\"terminator\":\"OK\"}"
wait_for screen "$LEO"
show_screen "$LEO" "after sending"
sleep 1

gw_step "The orders in table bestellung"
sqlite3 -header -column "$program_dir/WIRTEX.MDB" \
    "SELECT tisch, kanr, artnr, artbez, menge, epreis, kueprt, haskuebon, kueinfo, belaginfo, belnrinfo
     FROM bestellung ORDER BY id"

gw_step "The kitchen tickets (archives in $program_dir, pictures in $walk_dir)"
shopt -s nullglob
tickets=("$program_dir"/*.TXT)
((${#tickets[@]})) || gw_die "no kitchen ticket was printed (see $walk_dir/gwoman.log)"
for archive in "${tickets[@]}"; do
    name=$(basename "$archive" .TXT)
    printf '\n--- %s ---\n' "$(basename "$archive")"
    "$ticketview" --png "$walk_dir/$name.png" "$archive" 2>/dev/null || true
done

gw_step "MAX pays table 12 by card: Kassieren, table 12, every line marked, KARTE, a VISA card swiped"
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\"Kassieren\"}"
wait_for numpad "$MAX"
sim "{\"cmd\":\"numpad\",\"oman\":$MAX,\"text\":\"12\"}"
wait_for screen "$MAX"
show_screen "$MAX" "checkout of table 12"
sim "{\"cmd\":\"touch\",\"oman\":$MAX,\"button\":\"KARTE\"}"
wait_for screen "$MAX"
show_screen "$MAX" "card reader on"
sim "{\"cmd\":\"card\",\"oman\":$MAX,\"track1\":\"B4111111111111111^DEMO/KARTE^2812101\",\"track2\":\"4111111111111111=2812101\",\"track3\":\"\"}"
wait_for screen "$MAX"
show_screen "$MAX" "payment with the terminal"
for _ in $(seq 1 50); do
    sim "{\"cmd\":\"dump\",\"oman\":$MAX}"
    jq -e '.screen.rows | index("Tisch abgerechnet")' <<<"$reply" >/dev/null && break
    sleep 0.2
done
show_screen "$MAX" "after paying by card"
gw_note "elpaysim: $(tail -n 2 "$walk_dir/elpaysim.log" | tr '\n' ' ')"
[[ -s $program_dir/KARTENBELEG.TXT ]] && gw_note "terminal receipt: $program_dir/KARTENBELEG.TXT"
printf '\n--- the receipt from the belt printer of MAX %s ---\n' "$MAX"
sim "{\"cmd\":\"dump\",\"oman\":$MAX}"
jq -r '.screen.paper // [] | .[] | "  " + .' <<<"$reply"

gw_step "LEO settles table 7: F2, table 7 (ENTER), every line marked, cash (F4)"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"\",\"terminator\":\"F2\"}"
wait_for screen "$LEO"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"7\",\"terminator\":\"ENTER\"}"
wait_for screen "$LEO"
show_screen "$LEO" "pay screen of table 7"
sim "{\"cmd\":\"keypad\",\"oman\":$LEO,\"text\":\"\",\"terminator\":\"F4\"}"
wait_for screen "$LEO"
show_screen "$LEO" "after paying"
sleep 1

gw_step "The receipts in table kass and what is left open"
sqlite3 -header -column "$program_dir/WIRTEX.MDB" \
    "SELECT bunr, tisch, kanr, kaname, betrag, zahlart, bargegeben, sum1, mwst1, sum2, mwst2 FROM kass ORDER BY bunr"
sqlite3 -header -column "$program_dir/WIRTEX.MDB" "SELECT datum, cardno, verfall, betrag, trace, belnr FROM cconl"
sqlite3 -header -column "$program_dir/WIRTEX.MDB" "SELECT tisch, artnr, artbez, menge, epreis FROM bestellung ORDER BY id"

gw_step "The receipts on the till's printer ($program_dir/BON.TXT, picture $walk_dir/BON.png)"
[[ -s $program_dir/BON.TXT ]] || gw_die "no receipt was printed (see $walk_dir/gwoman.log)"
"$ticketview" --png "$walk_dir/BON.png" "$program_dir/BON.TXT" 2>/dev/null || true
gw_note "status log of the gateway: $walk_dir/gwoman.log; everything omsim said: $walk_dir/omsim.jsonl"
