#!/bin/sh
# Runs a test program on a virtual screen (1280 x 720 unless LURNO_XVFB_SCREEN names another) with Mesa's software GL, so that window
# tests pass on machines (and CI runners) without a display or a GPU.
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 ${LURNO_XVFB_SCREEN:-1280x720x24}" "$@"
