#!/usr/bin/env bash
# Cross-builds the Windows launcher and checks its behaviour under Wine.
set -euo pipefail
echo "(Windows tests not written yet)"
