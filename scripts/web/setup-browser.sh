#!/usr/bin/env bash
# Sets up what the page and the browser test need, skipping what is there: Debian's chromium,
# fonttools (the font subsetter), Pillow (the icon), npm, and puppeteer-core from npm at the
# version of tests/web/package-lock.json, installed into build/web-node (kept between CI runs).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
node_dir=${ISO_WEB_NODE:-$root/build/web-node}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in chromium fonttools python3-pil; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  # A machine may carry its own node with npm inside; Debian's npm is only for one without.
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web setup: installing ${missing[*]}"
  as_root apt-get update -qq
  for attempt in 1 2 3 4 5; do
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" \
      >/dev/null && return 0
    echo "web setup: apt-get is busy, trying again ($attempt)" >&2
    sleep 10
  done
  return 1
}

# npm ci wants the lock beside node_modules, so both are copied into the cache folder; an
# unchanged lock means the modules there are the right ones.
install_driver() {
  if cmp -s tests/web/package-lock.json "$node_dir/package-lock.json" &&
     [ -d "$node_dir/node_modules/puppeteer-core" ]; then
    return 0
  fi
  echo "web setup: installing puppeteer-core into $node_dir"
  mkdir -p "$node_dir"
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
}

install_packages
install_driver
