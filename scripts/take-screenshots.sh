#!/usr/bin/env bash
# The documentation's pictures, taken under Xvfb by the programs themselves:
#   docs/main-window.png  gwoman's main window with three handhelds logged on, written by gwoman
#                         when it ends (environment variable GWOMAN_SCREENSHOT)
#   docs/omsim.png        omsim with the same three handhelds (its script command "screenshot")
# gwoman runs with windows on a demo installation whose LAN station is omsim on 127.0.0.1:PORT.
# Usage: scripts/take-screenshots.sh        (environment: GW_BUILD_DIR, PORT; default 27120)
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

port=${PORT:-27120}

# First pass: packages (xvfb and xauth are in scripts/packages.txt) and programs, then the same
# script again inside a virtual X server.
if [[ -z ${GW_SCREENSHOTS_UNDER_XVFB:-} ]]; then
    gw_install_missing_packages
    gw_configure_and_build gwoman gwoman-dbinit omsim
    exec xvfb-run -a -s "-screen 0 1600x1000x24" env GW_SCREENSHOTS_UNDER_XVFB=1 "$0" "$@"
fi

work=$(mktemp -d)
omsim_pid='' gateway_pid=''
finish() {
    [[ -n $gateway_pid ]] && kill -TERM "$gateway_pid" 2>/dev/null
    [[ -n $omsim_pid ]] && kill -TERM "$omsim_pid" 2>/dev/null
    wait || true
    rm -rf "$work"
}
trap finish EXIT

gw_lay_out_demo "$work" "$GW_BUILD_DIR/tools/dbinit/gwoman-dbinit" LANHOST=127.0.0.1 "LANPORT=$port" >/dev/null

# omsim in script mode with its window: commands through a fifo, its lines into a file.
mkfifo "$work/omsim.in"
"$GW_BUILD_DIR/tools/omsim/omsim" --script --gui --port "$port" <"$work/omsim.in" >"$work/omsim.out" 2>&1 &
omsim_pid=$!
exec 3>"$work/omsim.in"
command_number=0
# Sends one command and prints its reply line; waits up to 60 s for it.
ask() { # JSON object without its closing brace
    local id=c$((++command_number)) i reply
    printf '%s,"id":"%s"}\n' "$1" "$id" >&3
    for ((i = 0; i < 600; i++)); do
        reply=$(grep -F "\"id\":\"$id\"" "$work/omsim.out" || true)
        [[ -n $reply ]] && { printf '%s\n' "$reply"; return 0; }
        sleep 0.1
    done
    gw_die "omsim gave no answer to $1}; its output: $(tail -n 5 "$work/omsim.out")"
}
ask_ok() { [[ $(ask "$1") == *'"ok":true'* ]]; }
# Waits up to 60 s until handheld H shows its main menu (the line with the signed-on waiter).
await_main_menu() { # h
    local i
    for ((i = 0; i < 120; i++)); do
        [[ $(ask "{\"cmd\":\"dump\",\"oman\":$1") == *"Angemeldet: "* ]] && return 0
        sleep 0.5
    done
    gw_die "handheld $1 shows no main menu"
}

KORVEX_WINDIR=$work/windows GWOMAN_SCREENSHOT=$work/main-window.png \
    "$GW_BUILD_DIR/src/gwoman" </dev/null >"$work/gwoman.out" 2>&1 &
gateway_pid=$!

gw_step "Logging on three handhelds"
ask_ok '{"cmd":"wait","until":"gateway","ms":60000' || gw_die "gwoman did not connect"
ask_ok '{"cmd":"logon","oman":11,"model":"MAX","devices":{"firmware":201,"ordercard":true,"bluetooth":true,"card_reader":true}' || gw_die "omsim refused a log-on"
ask_ok '{"cmd":"logon","oman":12,"model":"DON"' || gw_die "omsim refused a log-on"
ask_ok '{"cmd":"logon","oman":13,"model":"LEO","devices":{"firmware":3}' || gw_die "omsim refused a log-on"
for h in 11 12 13; do await_main_menu "$h"; done

gw_step "Taking the pictures"
ask_ok "{\"cmd\":\"screenshot\",\"file\":\"$work/omsim.png\"" || gw_die "omsim could not take its picture"
kill -TERM "$gateway_pid"
wait "$gateway_pid" || gw_die "gwoman ended with an error: $(tail -n 5 "$work/gwoman.out")"
gateway_pid=''
ask '{"cmd":"quit"' >/dev/null
wait "$omsim_pid" || true
omsim_pid=''
[[ -s $work/main-window.png ]] || gw_die "gwoman wrote no picture: $(tail -n 5 "$work/gwoman.out")"
cp "$work/main-window.png" "$GW_ROOT/docs/main-window.png"
cp "$work/omsim.png" "$GW_ROOT/docs/omsim.png"
gw_note "written: docs/main-window.png, docs/omsim.png"
