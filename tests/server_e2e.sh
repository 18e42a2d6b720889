#!/usr/bin/env bash
# Two app installations (two machines: each its own profile folder and
# runner process) against one tidewell-server on the loopback: sign up and
# verify from the server's mail, cloud save on one and load on the other, a
# referral from the second to the first with its reward, and one leaderboard.
# The store is the PostgreSQL cluster of TIDEWELL_TEST_POSTGRES when given,
# else a SQLite file. The server's outbox is the mail folder of both.
#   tests/server_e2e.sh build/debug/tidewell build/debug/tidewell-server
set -euo pipefail
app=$1
server=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

database=${TIDEWELL_TEST_POSTGRES:-$work/server.sqlite}
if [[ -n ${TIDEWELL_TEST_POSTGRES:-} ]]; then
  # A database of its own, so runs never meet.
  name=e2e_$$_$RANDOM
  psql "$TIDEWELL_TEST_POSTGRES" -qc "CREATE DATABASE $name" >/dev/null
  database=${TIDEWELL_TEST_POSTGRES/\/postgres\?/\/$name?}
fi
mkdir -p "$work/a" "$work/b" "$work/a/outbox"
ln -s "$work/a/outbox" "$work/b/outbox"
"$server" --database "$database" --listen 127.0.0.1:0 --outbox "$work/a/outbox" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\).*|\1|p' "$work/server.log")
  [[ -n $port ]] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
  sleep 0.1
done
[[ -n $port ]] || { echo "the server did not start" >&2; exit 1; }

# The build's assets, with settings that name the server.
mkdir -p "$work/assets/data"
for entry in "$source_dir"/assets/*; do
  [[ $(basename "$entry") == data ]] || ln -s "$entry" "$work/assets/"
done
for entry in "$source_dir"/assets/data/*; do
  [[ $(basename "$entry") == settings.json ]] || ln -s "$entry" "$work/assets/data/"
done
python3 - "$source_dir/assets/data/settings.json" "http://127.0.0.1:$port" >"$work/assets/data/settings.json" <<'PY'
import json, os, sys
settings = json.load(open(sys.argv[1])) if os.path.exists(sys.argv[1]) else {}
settings.setdefault("online", {})["server"] = sys.argv[2]
print(json.dumps(settings))
PY

run() {  # machine, script text: the runner's output
  "$app" --headless --data-dir "$work/$1/default" --assets "$work/assets" --now 2026-12-26T09:30:00 --seed 1 \
    --script <(echo "$2")
}
fail() {
  echo "server_e2e: $1" >&2
  echo "--- server log" >&2
  cat "$work/server.log" >&2
  exit 1
}

# The leaderboard takes pets that own a few costumes.
hats='"ownedItems":[{"isBunnyCostume":true,"id":"wizardhat0","category":"carrots","bunnyCostumeCategory":"hat","visible":true},{"isBunnyCostume":true,"id":"bulbhat0","category":"carrots","bunnyCostumeCategory":"hat","visible":true},{"isBunnyCostume":true,"id":"cheesehat0","category":"carrots","bunnyCostumeCategory":"hat","visible":true},{"isBunnyCostume":true,"id":"cowboyhat1","category":"carrots","bunnyCostumeCategory":"hat","visible":true},{"isBunnyCostume":true,"id":"peterhat0","category":"carrots","bunnyCostumeCategory":"hat","visible":true}]'
sign_up() {  # email password
  cat <<SCRIPT
tap Canvas/Menu/Hamburger
tap Canvas/Menu/Hamburger/Container/Cloud
tap Canvas/Cloud/Login/SignUpButton
type Canvas/Cloud/Signup/EmailInput $1
type Canvas/Cloud/Signup/NewPasswordInput $2
type Canvas/Cloud/Signup/ConfirmPasswordInput $2
tap Canvas/Cloud/Signup/SignUpButton
wait 2
expect visible Canvas/Cloud/Signup/ResendVerificationEmailButton true
print mail
open link mail
frames 2
tap Canvas/Cloud/Signup/LoginButton
SCRIPT
}
log_in() {  # email password
  cat <<SCRIPT
type Canvas/Cloud/Login/EmailInput $1
type Canvas/Cloud/Login/PasswordInput $2
tap Canvas/Cloud/Login/LoginButton
wait 4
expect visible Canvas/Cloud/Loggedin true
SCRIPT
}
submit() {  # display name
  cat <<SCRIPT
tap Canvas/Cloud/CloseButton
tap Canvas/Menu/Hamburger/Container/Leaderboards
wait 3
tap Canvas/Leaderboards/SubmitFormButton
type Canvas/Leaderboards/SubmitForm/DisplayNameInput $1
tap Canvas/Leaderboards/SubmitForm/SubmitButton
wait 11
SCRIPT
}

echo "--- machine A: Ann signs up, saves to the cloud, makes a referral code, submits"
out_a=$(run a "set pref STATE {\"announcement\":45,\"askedBunnyName\":true,\"finishedTutorial\":true,\"level\":12,\"coins\":4321,$hats}
restart
$(sign_up ann@example.org carrots1)
$(log_in ann@example.org carrots1)
tap Canvas/Cloud/Loggedin/CloudSave
tap Canvas/Cloud/Loggedin/CloudSaveWarning/ConfirmButton
wait 3
expect text Canvas/Cloud/Loggedin/LoggedinMsg = Cloud save success.
tap Canvas/Cloud/Loggedin/ReferralRewardsButton
wait 3
tap Canvas/Cloud/Loggedin/ReferralRewards/GenerateCodeButton
wait 3
print text Canvas/Cloud/Loggedin/ReferralRewards/YourCodeText
$(submit Ann)
expect text Canvas/Leaderboards/YourRankText = You are rank #1") || fail "machine A: $out_a"
echo "$out_a"
code=$(sed -n 's/.*Your referral code: \([A-Z0-9]\{6\}\).*/\1/p' <<<"$out_a")
[[ -n $code ]] || fail "no referral code shown"

echo "--- machine B: Ben signs up, redeems Ann's code, submits; then loads Ann's cloud save"
out_b=$(run b "set pref STATE {\"announcement\":45,\"askedBunnyName\":true,\"finishedTutorial\":true,\"level\":30,$hats}
restart
$(sign_up ben@example.org bunnies2)
$(log_in ben@example.org bunnies2)
tap Canvas/Cloud/Loggedin/IHaveAReferralCodeButton
type Canvas/Cloud/Loggedin/ReferralCodeInput/CodeInput $code
tap Canvas/Cloud/Loggedin/ReferralCodeInput/SubmitButton
wait 3
expect text Canvas/Cloud/Loggedin/LoggedinMsg = Success!
$(submit Ben)
expect text Canvas/Leaderboards/YourRankText = You are rank #1
expect text Canvas/Leaderboards/Scrollable/Content/1/DisplayNameText = Ann
tap Canvas/Leaderboards/darkBg
tap Canvas/Menu/Hamburger/Container/Cloud
tap Canvas/Cloud/Loggedin/LogOut
wait 2
$(log_in ann@example.org carrots1)
tap Canvas/Cloud/Loggedin/CloudLoad
tap Canvas/Cloud/Loggedin/CloudLoadWarning/ConfirmButton
wait 3
expect text Canvas/Cloud/Loggedin/LoggedinMsg = Cloud load success.\nPlease restart app.
expect state /coins = 4321
expect state /level = 12") || fail "machine B: $out_b"
echo "$out_b"

echo "--- machine A: Ann collects the referral and sees both on the leaderboard"
out_a=$(run a "tap Canvas/Menu/Hamburger
tap Canvas/Menu/Hamburger/Container/Cloud
expect visible Canvas/Cloud/Loggedin true
tap Canvas/Cloud/Loggedin/ReferralRewardsButton
wait 4
expect text Canvas/Cloud/Loggedin/ReferralRewards/TotalReferralsText = Total referrals: 1
tap Canvas/Cloud/CloseButton
clock 2026-12-27T09:00:00
tap Canvas/Menu/Hamburger/Container/Leaderboards
wait 3
expect text Canvas/Leaderboards/YourRankText = You are rank #2
expect text Canvas/Leaderboards/Scrollable/Content/0/DisplayNameText = Ben") || fail "machine A again: $out_a"
echo "$out_a"
grep -q "POST /v1/write/referralcodes/$code/count 200" "$work/server.log" || fail "the referral did not reach the server"
echo "--- passed"
