#!/usr/bin/env bash
# The main job of `./run demo`; grows with the system.
set -euo pipefail
build_dir=$1
echo "Built the VORN publishing plug-ins in $build_dir."
