# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test.sh and scripts/bench.sh: a private PulseAudio server with a null sink, so that the sound tests play
# through a real sound server and record its output, and a second null sink whose monitor is (through
# a remapped source) the server's default source (the microphone the tests record from, fed with known tones by paplay), on
# any machine and as root too. The server lives
# in a temporary folder of its own and never touches the user's sound setup; it is stopped by its
# process id when the script ends.

# sinuflex_start_sound_server: starts the server and exports PULSE_SERVER for the tests. Without
# pulseaudio, or when the server does not come up, it says so and the sound tests skip themselves.
sinuflex_start_sound_server() {
  if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "No pulseaudio/pactl: the tests that play sound will be skipped."
    return 0
  fi
  SINUFLEX_SOUND_DIR="$(mktemp -d)"
  mkdir -p "$SINUFLEX_SOUND_DIR/runtime" "$SINUFLEX_SOUND_DIR/state" "$SINUFLEX_SOUND_DIR/home"
  local socket="$SINUFLEX_SOUND_DIR/native"
  # -n: none of the system's default modules; only the null sink and the socket for the tests.
  HOME="$SINUFLEX_SOUND_DIR/home" XDG_CONFIG_HOME="$SINUFLEX_SOUND_DIR/home" \
  PULSE_RUNTIME_PATH="$SINUFLEX_SOUND_DIR/runtime" PULSE_STATE_PATH="$SINUFLEX_SOUND_DIR/state" \
    pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit --use-pid-file=no -n \
      --log-target=file:"$SINUFLEX_SOUND_DIR/pulseaudio.log" \
      --load="module-null-sink sink_name=sinuflex_test_sink" \
      --load="module-null-sink sink_name=sinuflex_test_microphone" \
      --load="module-remap-source source_name=sinuflex_test_source master=sinuflex_test_microphone.monitor" \
      --load="module-native-protocol-unix socket=$socket auth-anonymous=1" &
  SINUFLEX_SOUND_PID=$!
  trap sinuflex_stop_sound_server EXIT
  export PULSE_SERVER="unix:$socket"
  for _ in $(seq 1 50); do
    if pactl info >/dev/null 2>&1; then
      # What is played goes to the first sink; what is recorded comes from the second one's monitor,
      # through a source of its own (Qt Multimedia offers no monitor as an input).
      pactl set-default-sink sinuflex_test_sink
      pactl set-default-source sinuflex_test_source
      export SINUFLEX_TEST_MICROPHONE_SINK=sinuflex_test_microphone
      echo "Private sound server $PULSE_SERVER (pid $SINUFLEX_SOUND_PID)"
      return 0
    fi
    kill -0 "$SINUFLEX_SOUND_PID" 2>/dev/null || break
    sleep 0.2
  done
  echo "The private sound server did not start; the tests that play sound will be skipped:"
  cat "$SINUFLEX_SOUND_DIR/pulseaudio.log" 2>/dev/null || true
}

sinuflex_stop_sound_server() {
  if [ -n "${SINUFLEX_SOUND_PID:-}" ]; then
    kill "$SINUFLEX_SOUND_PID" 2>/dev/null || true
    wait "$SINUFLEX_SOUND_PID" 2>/dev/null || true
    SINUFLEX_SOUND_PID=""
  fi
  if [ -n "${SINUFLEX_SOUND_DIR:-}" ]; then
    rm -rf "$SINUFLEX_SOUND_DIR"
    SINUFLEX_SOUND_DIR=""
  fi
}
