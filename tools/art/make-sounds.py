#!/usr/bin/env python3
"""Writes the client's sounds into the folder given: one WAV file per sound (16-bit PCM, one
channel, 22050 Hz, under a second and a half), each synthesized after its name. Noise comes from
a seeded generator, so every build writes the same bytes."""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def tone(freq, seconds, decay=4.0, harmonics=((1, 1.0),), attack=0.005, glide=None):
    """A tone that fades out; glide(t) gives a frequency factor over time."""
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(int(seconds * RATE)):
        t = i / RATE
        factor = glide(t) if glide else 1.0
        value = 0.0
        for k, (multiple, level) in enumerate(harmonics):
            phase[k] += 2 * math.pi * freq * multiple * factor / RATE
            value += level * math.sin(phase[k])
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(value * envelope)
    return out


def noise(seconds, decay=10.0, seed=1, smooth=0.0):
    rng = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(last * math.exp(-decay * t))
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def then(*parts):
    return [s for part in parts for s in part]


def mix(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


def applause():
    rng = random.Random(7)
    out = silence(1.3)
    for _ in range(140):
        start = rng.randrange(0, len(out) - 800)
        clap = noise(0.03, 120, rng.randrange(1 << 30))
        for i, s in enumerate(clap):
            out[start + i] += s * 0.5
    return [s * min(1.0, (len(out) - i) / 6000) for i, s in enumerate(out)]


def bugle():
    notes = [(392, .18), (523, .18), (659, .18), (784, .5)]
    brass = ((1, 1), (2, .6), (3, .4), (4, .25), (5, .15))
    return then(*[tone(f, d, 1.5, brass, 0.02) + silence(0.03) for f, d in notes])


def chirp():
    up = tone(2000, 0.09, 8, glide=lambda t: 1 + 10 * t)
    return then(up, silence(0.05), up, silence(0.05), up)


def cork():
    pop = tone(600, 0.06, 60, glide=lambda t: 1 + 25 * t)
    return mix(pop, noise(0.03, 150, 3))


def cowbell():
    return tone(545, 0.8, 6, ((1, 1), (1.48, .8), (2.47, .3)))


def doorbell():
    bell = ((1, 1), (2, .3), (3, .1))
    return then(tone(659, 0.55, 3, bell), tone(523, 0.8, 3, bell))


def drum():
    thump = tone(110, 0.4, 9, glide=lambda t: 1 - 0.5 * t)
    return then(mix(thump, noise(0.1, 30, 4, 0.6)), mix(tone(110, 0.5, 8, glide=lambda t: 1 - 0.5 * t),
                                                       noise(0.1, 30, 5, 0.6)))


def gong():
    return tone(98, 1.45, 1.8, ((1, 1), (2.08, .6), (2.94, .4), (4.3, .25)), 0.03)


def grandfather_clock():
    strike = ((1, 1), (2.76, .4), (5.4, .2))
    return then(*[tone(220, 0.45, 4, strike) for _ in range(3)])


def hey_rocky():
    # Two syllables sung in vowel-like bands, the second one higher.
    voice = ((1, 1), (2, .7), (3, .5), (4, .3), (6, .2))
    return then(tone(180, 0.3, 2, voice, 0.03, glide=lambda t: 1 + 0.3 * t), silence(0.06),
                tone(240, 0.25, 3, voice, 0.02), tone(200, 0.35, 3, voice, 0.02, glide=lambda t: 1 - 0.3 * t))


def its_for_you():
    ring = ((1, 1), (1.25, 0.7))
    burst = [s * (1 if int(i / RATE * 40) % 2 == 0 else 0.2) for i, s in enumerate(tone(900, 0.35, 0.5, ring))]
    return then(burst, silence(0.15), burst)


def magic():
    notes = [1047, 1319, 1568, 2093, 2637]
    return then(*[tone(f, 0.12, 6, ((1, 1), (3, .2))) for f in notes], tone(3136, 0.5, 5))


def missed():
    slide = ((1, 1), (2, .4))
    return then(tone(440, 0.3, 2, slide), tone(415, 0.3, 2, slide), tone(392, 0.6, 2, slide, glide=lambda t: 1 - 0.15 * t))


def sonar():
    ping = tone(1200, 1.2, 3.5)
    echo = then(silence(0.5), [s * 0.3 for s in tone(1200, 0.7, 5)])
    return mix(ping, echo)


def tarzan():
    voice = ((1, 1), (2, .5), (3, .3))
    yodel = lambda t: 1 + 0.5 * (1 if int(t * 8) % 2 else 0) + 0.02 * math.sin(2 * math.pi * 6 * t)
    return tone(300, 1.3, 0.8, voice, 0.05, glide=yodel)


def tire_skid():
    squeal = tone(1500, 1.0, 2, ((1, 1), (1.01, 1)), 0.02, glide=lambda t: 1 - 0.2 * t)
    return mix(squeal, [s * 0.5 for s in noise(1.0, 2, 6)])


def train():
    whistle = ((1, 1), (1.26, .8), (1.5, .6))
    return tone(440, 1.3, 0.9, whistle, 0.08)


def success():
    return then(tone(784, 0.12, 6, ((1, 1), (2, .3))), tone(1175, 0.45, 5, ((1, 1), (2, .3))))


SOUNDS = {
    "Applause": applause, "Bugle": bugle, "Chirp": chirp, "Cork": cork, "Cowbell": cowbell,
    "Doorbell": doorbell, "Drum": drum, "Gong": gong, "GrandfatherClock": grandfather_clock,
    "HeyRocky": hey_rocky, "Its4U": its_for_you, "Magic": magic, "Missed": missed, "Sonar": sonar,
    "Tarzan": tarzan, "TireSkid": tire_skid, "Train": train, "Success": success,
}


def write(path, samples):
    samples = samples[:int(1.45 * RATE)]
    peak = max(abs(s) for s in samples) or 1.0
    # A short fade at the end keeps the last sample from clicking.
    fade = min(len(samples), 200)
    for i in range(fade):
        samples[-1 - i] *= i / fade
    frames = b"".join(struct.pack("<h", int(s / peak * 0.8 * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(folder, name + "Sound.wav"), make())


if __name__ == "__main__":
    main()
