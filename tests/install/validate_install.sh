#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what landed: the program, the
# icon in four sizes, a desktop entry and AppStream metainfo that their validators pass.
#   validate_install.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d /tmp/quorlin-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
expect_file() {
    if [ -f "$prefix/$1" ]; then echo "ok: $1"; else echo "FAILED: $1 missing"; failures=$((failures + 1)); fi
}
expect_file bin/quorlin-radio
for size in 16 32 48 128; do
    expect_file "share/icons/hicolor/${size}x${size}/apps/quorlin-radio.png"
done
expect_file share/applications/org.example.quorlin.radio.desktop
expect_file share/metainfo/org.example.quorlin.radio.metainfo.xml
[ -x "$prefix/bin/quorlin-radio" ] || { echo "FAILED: the program is not executable"; failures=$((failures + 1)); }

if desktop-file-validate "$prefix/share/applications/org.example.quorlin.radio.desktop"; then
    echo "ok: desktop-file-validate"
else
    echo "FAILED: desktop-file-validate"
    failures=$((failures + 1))
fi
if appstreamcli validate --no-net --pedantic --explain "$prefix/share/metainfo/org.example.quorlin.radio.metainfo.xml"; then
    echo "ok: appstreamcli validate"
else
    echo "FAILED: appstreamcli validate"
    failures=$((failures + 1))
fi
# One application id: the desktop entry's name, the metainfo's id and its launchable,
# and the media session's DesktopEntry (the program names it; checked by its journey).
app_id=org.example.quorlin.radio
if grep -qF "<id>$app_id</id>" "$prefix/share/metainfo/$app_id.metainfo.xml" \
    && grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$prefix/share/metainfo/$app_id.metainfo.xml" \
    && grep -qaF "$app_id" "$prefix/bin/quorlin-radio"; then
    echo "ok: one application id"
else
    echo "FAILED: the application id differs between the desktop entry, the metainfo and the program"
    failures=$((failures + 1))
fi
if grep -qF 'Name[zh_CN]=' "$prefix/share/applications/$app_id.desktop" \
    && grep -qF 'Comment[zh_CN]=' "$prefix/share/applications/$app_id.desktop" \
    && grep -qF '<name xml:lang="zh_CN">' "$prefix/share/metainfo/$app_id.metainfo.xml" \
    && grep -qF '<summary xml:lang="zh_CN">' "$prefix/share/metainfo/$app_id.metainfo.xml"; then
    echo "ok: Chinese name and summary"
else
    echo "FAILED: a Chinese name or summary is missing"
    failures=$((failures + 1))
fi
exit $((failures > 0))
