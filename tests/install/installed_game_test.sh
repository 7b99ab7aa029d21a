#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed game from there: the
# layout a desktop expects (binary, assets, desktop entry, hicolor icons, metainfo), the entry
# and metainfo valid, and the game reading the installed assets rather than the source tree's.
# usage: installed_game_test.sh BUILD_DIR FIXTURE_LEVEL SOURCE_ASSETS BUILD_RENDERED_ASSETS
set -u
build=$(realpath "$1") fixture=$(realpath "$2") source_assets=$(realpath "$3") rendered=$(realpath "$4")
work=$(mktemp -d /tmp/lf_install_test_XXXXXX)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --component game >"$work/install.log" 2>&1 || {
    cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

id=org.lanternfall.Lanternfall
bin=$prefix/bin/lanternfall
data=$prefix/share/lanternfall
[ -x "$bin" ] || fail "no executable $bin"
for f in catalogs/config.json levels/Level1.json loc/en.json art/ui/logo.svg skeletons/Hero.json; do
    [ -f "$data/$f" ] || fail "no $data/$f"
done
ls "$data"/sounds/*.wav >/dev/null 2>&1 || fail "no rendered sound clips in $data/sounds"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"

# Every hicolor size, each a PNG of exactly that size.
python3 - "$prefix/share/icons/hicolor" "$id" <<'PY' || fails=$((fails + 1))
import struct, sys
root, name = sys.argv[1], sys.argv[2]
bad = 0
for s in (16, 24, 32, 48, 64, 128, 256, 512):
    path = f"{root}/{s}x{s}/apps/{name}.png"
    try:
        head = open(path, "rb").read(24)
    except OSError as e:
        print(f"FAIL: {e}"); bad += 1; continue
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (s, s):
        print(f"FAIL: {path} is not a {s}x{s} PNG"); bad += 1
sys.exit(1 if bad else 0)
PY

# The desktop entry and the metainfo: the system's validators when installed, else the essentials.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "appstreamcli validate"; }
fi
python3 - "$desktop" "$metainfo" "$id" "$prefix" <<'PY' || fails=$((fails + 1))
import configparser, os, sys, xml.etree.ElementTree as ET
desktop, metainfo, app_id, prefix = sys.argv[1:]
bad = []
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(desktop, encoding="utf-8")
e = ini["Desktop Entry"] if ini.has_section("Desktop Entry") else {}
for key, want in (("Type", "Application"), ("Exec", "lanternfall"), ("Icon", app_id), ("Terminal", "false")):
    if e.get(key) != want: bad.append(f"desktop {key}={e.get(key)!r}, want {want!r}")
if not e.get("Name"): bad.append("desktop entry without Name")
if "Game" not in e.get("Categories", "").split(";"): bad.append("desktop entry not in Game")
if not os.access(os.path.join(prefix, "bin", e.get("Exec", "-")), os.X_OK): bad.append("Exec names no installed binary")
m = ET.parse(metainfo).getroot()
if m.tag != "component" or m.get("type") != "desktop-application": bad.append("metainfo is not a desktop-application")
for tag, want in (("id", app_id), ("launchable", app_id + ".desktop")):
    if (m.findtext(tag) or "").strip() != want: bad.append(f"metainfo <{tag}> is not {want}")
for tag in ("name", "summary", "metadata_license", "description"):
    if m.find(tag) is None: bad.append(f"metainfo without <{tag}>")
for b in bad: print("FAIL:", b)
sys.exit(1 if bad else 0)
PY

# The installed game, started away from the source tree, reads the installed level: replace it
# by a fixture and the report must be the fixture's.
cp "$fixture" "$data/levels/Level1.json"
cd "$work" || exit 1
env -u LANTERNFALL_ASSETS -u LANTERNFALL_DATA_DIR HOME="$work/home" "$bin" play 1 >"$work/installed.json" 2>"$work/installed.err" \
    || { cat "$work/installed.err"; fail "installed play 1"; }
env -u LANTERNFALL_ASSETS HOME="$work/home" "$bin" play "$fixture" >"$work/fixture.json" 2>/dev/null
strip_level() { sed 's/"level":"[^"]*",//' "$1"; }
if [ "$(strip_level "$work/installed.json")" != "$(strip_level "$work/fixture.json")" ]; then
    fail "the installed game did not play the installed Level1"
    echo "installed: $(cat "$work/installed.json")"; echo "fixture: $(cat "$work/fixture.json")"
fi
env -u LANTERNFALL_ASSETS HOME="$work/home" "$bin" catalogs check >"$work/catalogs.log" 2>&1 \
    || { cat "$work/catalogs.log"; fail "installed catalogs check"; }

# A whole start headless, from the loading scene to a screenshot, on a fresh data folder.
env -u LANTERNFALL_ASSETS HOME="$work/home" "$bin" --headless --frame-time 0.0166667 --data-dir "$work/data" \
    --screenshot "$work/shot.png" --at 2 >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "installed start"; }
[ -s "$work/shot.png" ] || fail "no screenshot from the installed game"
grep -qi "cannot find\|missing" "$work/run.log" && { cat "$work/run.log"; fail "the installed start missed files"; }

# With the build's own folders out of reach (empty file systems mounted over them in a mount
# namespace of this run alone, where the system allows it), the installed game still plays.
if unshare -m true 2>/dev/null; then
    unshare -m sh -c "mount -t tmpfs none '$source_assets' && mount -t tmpfs none '$rendered' &&
                      HOME='$work/home' '$bin' play 1" >"$work/hidden.json" 2>"$work/hidden.err" \
        || { cat "$work/hidden.err"; fail "installed play 1 with the source tree hidden"; }
    [ "$(strip_level "$work/hidden.json")" = "$(strip_level "$work/fixture.json")" ] \
        || fail "with the source tree hidden the installed game played something else: $(cat "$work/hidden.json")"
else
    echo "note: no mount namespace here; the source tree stayed visible (the fixture check above still holds)"
fi

# An asset folder named explicitly that holds none is refused, not silently replaced.
env HOME="$work/home" "$bin" play 1 --assets "$work/nowhere" >/dev/null 2>"$work/bad.err"
[ $? -eq 2 ] || fail "--assets with no assets did not exit 2"
grep -q "nowhere" "$work/bad.err" || fail "--assets message does not name the folder: $(cat "$work/bad.err")"

[ $fails -eq 0 ] && echo "installed game: ok"
exit $((fails > 0))
