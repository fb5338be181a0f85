#!/usr/bin/env python3
"""Synthesises the game's sounds as WAV files under assets/Audio/: what the
audio manager plays (the music of each setting, jump, death, pass, applause)
and the cues that levels play through their sound behaviours (trap, click).

Only the standard library: every voice is additive sine partials or seeded
noise, shaped by envelopes, so the output is the same on every machine.

    python3 tools/sound/synth.py            # writes assets/Audio/*.wav
    python3 tools/sound/synth.py --check    # fails when a file would change

The music bed is rendered into a ring the length of the loop: a note that
rings past the end is added onto the beginning, so the last sample runs into
the first one as smoothly as any two neighbours, and the loop has no click.
"""
import math
import os
import random
import struct
import sys
import wave

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Audio")

RATE = 22050
TAU = 2 * math.pi


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C4', 'F#3', 'Bb4' -> MIDI number."""
    pitch = NOTE[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


class Buffer:
    """Float samples; a ring when loop is set, so tails wrap to the start."""

    def __init__(self, length, loop=False):
        self.data = [0.0] * length
        self.loop = loop

    def add(self, start, samples, gain=1.0):
        n = len(self.data)
        for i, v in enumerate(samples):
            j = start + i
            if self.loop:
                j %= n
            elif j >= n:
                break
            self.data[j] += v * gain


def adsr(length, attack, decay, sustain, release):
    """Envelope of length samples; times in seconds, release at the end."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    env = []
    for i in range(length):
        if i < a:
            e = i / max(1, a)
        elif i < a + d:
            e = 1 - (1 - sustain) * (i - a) / max(1, d)
        else:
            e = sustain
        left = length - i
        if left < r:
            e *= left / max(1, r)
        env.append(e)
    return env


def tone(freq, seconds, partials, env, vibrato=0.0, vib_rate=5.0, glide_to=None):
    """Sum of (harmonic number, amplitude) partials with a phase accumulator."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t)
        phase += TAU * f / RATE
        v = 0.0
        for h, amp in partials:
            if f * h < RATE / 2 - 500:  # keep every partial below Nyquist
                v += amp * math.sin(phase * h)
        out[i] = v * env[i]
    return out


SQUARE = [(1, 1.0), (3, 1 / 3), (5, 1 / 5), (7, 1 / 7), (9, 1 / 9)]
SOFT_SQUARE = [(1, 1.0), (3, 0.22), (5, 0.08)]
TRIANGLE = [(1, 1.0), (3, -1 / 9), (5, 1 / 25), (7, -1 / 49)]
BELL = [(1, 1.0), (2, 0.45), (3, 0.18), (4.2, 0.12)]
PLUCK = [(1, 1.0), (2, 0.35), (3, 0.12)]


def noise(seconds, rng, env, smooth=0.0, highpass=False):
    n = int(seconds * RATE)
    out = []
    low = 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        low = low + (1 - smooth) * (x - low) if smooth else x
        out.append((x - low if highpass else low) * env[i])
    return out


def kick(rng):
    n = int(0.22 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 48 + 110 * math.exp(-t * 30)
        phase += TAU * f / RATE
        out.append(math.sin(phase) * math.exp(-t * 16) * min(1, i / 40))
    return out


def hat(rng, open_=False):
    length = 0.12 if open_ else 0.045
    n = int(length * RATE)
    env = [math.exp(-i / RATE * (25 if open_ else 70)) * min(1, i / 20) for i in range(n)]
    return noise(length, rng, env, smooth=0.55, highpass=True)


def snare(rng):
    n = int(0.16 * RATE)
    env = [math.exp(-i / RATE * 28) * min(1, i / 30) for i in range(n)]
    body = tone(190, 0.16, [(1, 1.0)], [math.exp(-i / RATE * 40) for i in range(n)])
    buzz = noise(0.16, rng, env, smooth=0.35)
    return [0.5 * a + 0.8 * b for a, b in zip(body, buzz)]


def normalise(data, peak=0.85):
    top = max(1e-9, max(abs(v) for v in data))
    return [v * peak / top for v in data]


def soft_clip(data):
    return [math.tanh(v * 1.2) / math.tanh(1.2) for v in data]


def to_wav_bytes(data):
    return b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in data)


# ---------------------------------------------------------------- the sounds

# A piece of music: one loop, a whole number of beats long. The meadow's is
# the game's first; each other setting plays a variation of it (another key,
# tempo and voices), rendered at a lower rate and fewer bars so the browser's
# download stays small.
MEADOW = {
    "rate": 22050, "bpm": 120, "bars": 8, "seed": 7,
    # I - vi - IV - V, twice, with a lift on the second pass.
    "chords": [("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")] * 2,
    "roots": ["C2", "A1", "F1", "G1"] * 2,
    "bass": TRIANGLE, "arp": PLUCK, "arp_gain": 0.085, "lift_from": 4,
    "lead": SOFT_SQUARE, "lead_gain": 0.16, "lead_ring": False, "lead_octave": 0,
    "drums": "band",
    # Lead melody (beat, note, length in beats).
    "melody": [
        (0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5),
        (4, "A5", 1), (5, "E5", 1), (6, "A5", 1.5), (7.5, "G5", 0.5),
        (8, "F5", 1), (9, "A5", 1), (10, "C6", 1), (11, "A5", 1),
        (12, "G5", 1.5), (13.5, "F5", 0.5), (14, "D5", 2),
        (16, "E5", 1), (17, "G5", 1), (18, "C6", 1), (19, "D6", 1),
        (20, "E6", 1.5), (21.5, "D6", 0.5), (22, "C6", 1), (23, "A5", 1),
        (24, "F5", 1), (25, "A5", 0.5), (25.5, "C6", 0.5), (26, "D6", 1), (27, "C6", 1),
        (28, "B5", 1), (29, "G5", 1), (30, "D5", 1), (31, "G5", 1),
    ],
}
# The evening: the same progression turned to its minor (vi - IV - I - V),
# slower, an electric-piano lead over brushed drums.
DUSK = dict(MEADOW, **{
    "rate": 11025, "bpm": 96, "bars": 4, "seed": 17,
    "chords": [("A", "C", "E"), ("F", "A", "C"), ("C", "E", "G"), ("G", "B", "D")],
    "roots": ["A1", "F1", "C2", "G1"],
    "arp": TRIANGLE, "arp_gain": 0.07, "lift_from": 99,
    "lead": [(1, 1.0), (2, 0.3), (3, 0.1)], "lead_gain": 0.22, "lead_ring": True,
    "drums": "brush",
    "melody": [
        (0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 1), (3, "A4", 1),
        (4, "F5", 1.5), (5.5, "E5", 0.5), (6, "C5", 2),
        (8, "G5", 1), (9, "E5", 1), (10, "C5", 1), (11, "E5", 1),
        (12, "D5", 1.5), (13.5, "B4", 0.5), (14, "G4", 2),
    ],
})
# The snow: F major, quicker, a music box on top and sleigh-bell hats.
SNOW = dict(MEADOW, **{
    "rate": 11025, "bpm": 132, "bars": 4, "seed": 23,
    "chords": [("F", "A", "C"), ("D", "F", "A"), ("Bb", "D", "F"), ("C", "E", "G")],
    "roots": ["F1", "D2", "Bb1", "C2"],
    "arp": BELL, "arp_gain": 0.06, "lift_from": 2,
    "lead": BELL, "lead_gain": 0.2, "lead_ring": True,
    "drums": "bells",
    "melody": [
        (0, "A5", 0.5), (0.5, "C6", 0.5), (1, "F6", 1), (2, "E6", 0.5), (2.5, "C6", 0.5),
        (3, "A5", 1), (4, "D6", 1), (5, "F6", 1), (6, "A5", 1.5), (7.5, "C6", 0.5),
        (8, "Bb5", 1), (9, "D6", 1), (10, "F6", 1), (11, "D6", 1),
        (12, "C6", 1), (13, "E6", 1), (14, "G6", 1), (15, "E6", 1),
    ],
})


def music(style):
    rng = random.Random(style["seed"])
    beat_len = RATE * 60 // style["bpm"]  # the loop is a whole number of beats
    length = style["bars"] * 4 * beat_len
    buf = Buffer(length, loop=True)
    eighth = beat_len // 2
    for bar, (chord, root) in enumerate(zip(style["chords"], style["roots"])):
        start = bar * 4 * beat_len
        # Bass: root on the beat, octave on the off-beats.
        r = note(root)
        pattern = [r + 12, r + 12, r + 19, r + 12, r + 12, r + 24, r + 19, r + 12]
        for k, m in enumerate(pattern):
            d = 0.23
            env = adsr(int(d * RATE), 0.005, 0.08, 0.6, 0.06)
            buf.add(start + k * eighth, tone(midi(m), d, style["bass"], env), 0.30)
        # Plucked arpeggio, sixteenths up the chord.
        tones = [note(c + "4") for c in chord]
        tones = [t if t >= note("C4") else t + 12 for t in tones]
        arp = [tones[0], tones[1], tones[2], tones[1] + 12 - 12, tones[0] + 12, tones[2], tones[1], tones[2]]
        for k in range(16):
            m = arp[k % 8] + (12 if bar >= style["lift_from"] and k % 4 == 2 else 0)
            d = 0.16
            env = [math.exp(-i / RATE * 18) * min(1, i / 30) for i in range(int(d * RATE))]
            buf.add(start + k * eighth // 2, tone(midi(m), d, style["arp"], env), style["arp_gain"])
        for beat in range(4):
            at = start + beat * beat_len
            if style["drums"] == "band":
                # Kick on 1 and 3, snare on 2 and 4, hats on eighths.
                if beat in (0, 2):
                    buf.add(at, kick(rng), 0.55)
                else:
                    buf.add(at, snare(rng), 0.22)
                buf.add(at + eighth, hat(rng, open_=(beat == 3)), 0.09)
                buf.add(at, hat(rng), 0.05)
            elif style["drums"] == "brush":
                # A soft kick on 1, a brushed snare on 3, hats on the off-beats.
                if beat == 0:
                    buf.add(at, kick(rng), 0.4)
                if beat == 2:
                    buf.add(at, snare(rng), 0.12)
                buf.add(at + eighth, hat(rng), 0.06)
            else:
                # Kick on 1, open bells on every eighth.
                if beat == 0:
                    buf.add(at, kick(rng), 0.35)
                buf.add(at, hat(rng, open_=True), 0.05)
                buf.add(at + eighth, hat(rng, open_=True), 0.07)
    for beat, name, beats in style["melody"]:
        d = beats * beat_len / RATE * 0.92
        if style["lead_ring"]:
            # Struck: it rings out and fades instead of holding.
            env = [math.exp(-i / RATE * 3.5) * min(1, i / 25) for i in range(int(d * RATE))]
        else:
            env = adsr(int(d * RATE), 0.012, 0.1, 0.7, 0.08)
        buf.add(int(beat * beat_len), tone(midi(note(name)), d, style["lead"], env, vibrato=0.004),
                style["lead_gain"])
    return normalise(soft_clip(buf.data), 0.7)


def jump():
    d = 0.16
    env = adsr(int(d * RATE), 0.004, 0.05, 0.5, 0.07)
    out = tone(midi(note("A4")), d, SQUARE, env, glide_to=midi(note("E6")))
    return normalise(out, 0.6)


def dead():
    rng = random.Random(3)
    # A falling "bwow-wow" with a wobble, over a short thud.
    d = 0.75
    env = adsr(int(d * RATE), 0.005, 0.2, 0.75, 0.25)
    fall = tone(midi(note("A4")), d, SOFT_SQUARE, env, vibrato=0.05, vib_rate=9,
                glide_to=midi(note("A2")))
    buf = Buffer(int(0.8 * RATE))
    buf.add(0, fall, 0.8)
    n = int(0.12 * RATE)
    buf.add(0, noise(0.12, rng, [math.exp(-i / RATE * 30) for i in range(n)], smooth=0.9), 0.6)
    buf.add(0, kick(rng), 0.6)
    return normalise(buf.data, 0.7)


def pass_level():
    buf = Buffer(int(1.5 * RATE))
    steps = [("C5", 0.0), ("E5", 0.09), ("G5", 0.18), ("C6", 0.27)]
    for name, at in steps:
        d = 0.5
        env = [math.exp(-i / RATE * 7) * min(1, i / 40) for i in range(int(d * RATE))]
        buf.add(int(at * RATE), tone(midi(note(name)), d, BELL, env), 0.35)
    # The final chord rings out.
    for name in ("C5", "E5", "G5", "C6", "E6"):
        d = 1.05
        env = [math.exp(-i / RATE * 3.2) * min(1, i / 60) for i in range(int(d * RATE))]
        buf.add(int(0.42 * RATE), tone(midi(note(name)), d, BELL, env, vibrato=0.003), 0.2)
    out = buf.data
    fade = int(0.05 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    return normalise(out, 0.75)


def applaud():
    rng = random.Random(11)
    seconds = 2.6
    buf = Buffer(int(seconds * RATE))
    # Many hands: each clap a short band-limited noise burst; density swells
    # in the first half second and thins out towards the end.
    t = 0.0
    while t < seconds - 0.1:
        swell = min(1.0, t / 0.4) * (1 - max(0.0, (t - 1.6) / 1.0))
        rate = 10 + 60 * max(0.0, swell)
        t += rng.expovariate(rate)
        length = rng.uniform(0.018, 0.04)
        n = int(length * RATE)
        env = [math.exp(-i / n * 5) * min(1, i / 8) for i in range(n)]
        clap = noise(length, rng, env, smooth=rng.uniform(0.2, 0.5))
        buf.add(int(t * RATE), clap, rng.uniform(0.3, 1.0) * max(0.15, swell))
    out = buf.data
    fade = int(0.3 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    return normalise(out, 0.6)


def trap():
    """A trap springing: a bright metallic shing over a short scrape."""
    rng = random.Random(5)
    buf = Buffer(int(0.45 * RATE))
    d = 0.42
    env = [math.exp(-i / RATE * 9) * min(1, i / 20) for i in range(int(d * RATE))]
    metal = [(1, 1.0), (2.76, 0.6), (5.4, 0.4), (8.9, 0.25)]
    buf.add(0, tone(midi(note("E6")), d, metal, env), 0.5)
    n = int(0.08 * RATE)
    buf.add(0, noise(0.08, rng, [math.exp(-i / RATE * 40) for i in range(n)], smooth=0.2,
                     highpass=True), 0.5)
    return normalise(buf.data, 0.6)


def click():
    """A switch locking in: two short wooden knocks."""
    buf = Buffer(int(0.2 * RATE))
    for at, m in ((0.0, "G5"), (0.07, "C6")):
        d = 0.06
        env = [math.exp(-i / RATE * 60) for i in range(int(d * RATE))]
        buf.add(int(at * RATE), tone(midi(note(m)), d, [(1, 1.0), (2.3, 0.5), (4.1, 0.2)], env), 0.6)
    return normalise(buf.data, 0.6)


# Name -> (how it is made, its sample rate). The music of each setting loops.
MUSIC = {"bgm": MEADOW, "bgm_dusk": DUSK, "bgm_snow": SNOW}
SOUNDS = {name: ((lambda style=style: music(style)), style["rate"]) for name, style in MUSIC.items()}
SOUNDS.update({name: (make, 22050) for name, make in (
    ("jump", jump), ("dead", dead), ("pass_level", pass_level), ("applaud", applaud),
    ("trap", trap), ("click", click))})


def edge_fades(data, ms=3):
    """A few milliseconds in and out, so a one-shot starts and ends at rest."""
    n = min(len(data) // 2, int(ms / 1000 * RATE))
    for i in range(n):
        data[i] *= i / n
        data[-1 - i] *= i / n
    return data


def seam_ok(data):
    """The step from the last sample to the first is no bigger than the
    loop's own steps."""
    steps = sorted(abs(data[i + 1] - data[i]) for i in range(len(data) - 1))
    return abs(data[0] - data[-1]) <= steps[int(len(steps) * 0.999)]


def wav_bytes(data):
    import io
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_wav_bytes(data))
    return out.getvalue()


def main():
    check = "--check" in sys.argv[1:]
    only = [a for a in sys.argv[1:] if not a.startswith("--")]
    changed = []
    global RATE
    for name, (make, rate) in SOUNDS.items():
        if only and name not in only:
            continue
        RATE = rate  # every voice and the file read the rate from here
        data = make()
        if name not in MUSIC:
            data = edge_fades(data)
        elif not seam_ok(data):
            print(f"{name}: the loop seam jumps")
            return 1
        content = wav_bytes(data)
        target = os.path.join(OUT, name + ".wav")
        old = open(target, "rb").read() if os.path.exists(target) else None
        if old == content:
            continue
        changed.append(name)
        if not check:
            os.makedirs(OUT, exist_ok=True)
            with open(target, "wb") as fh:
                fh.write(content)
        print(f"{name}: {len(data) / RATE:.2f} s, {len(content) // 1024} KiB")
    if check and changed:
        print("out of date: " + ", ".join(changed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
