#!/usr/bin/env bash
# Pictures of the service dialogs filled from the simulated device.
#   tests/service/screenshots.sh [OUT_DIR]     (default build/screenshots/service)
# Needs a built build/ folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/screenshots/service}
mkdir -p "$out"
QYX_SCREENSHOT_DIR=$(cd "$out" && pwd) xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$root/build/tests/service_screenshots" 2>/dev/null | grep '\.png$'
