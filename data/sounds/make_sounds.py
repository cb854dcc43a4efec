#!/usr/bin/env python3
"""Writes the two notification sounds: short sine chimes with soft attack and decay."""
import math, struct, wave

RATE = 44100

def chime(name, notes):
    frames = []
    for freq, dur in notes:
        n = int(RATE * dur)
        for i in range(n):
            t = i / RATE
            env = min(1.0, t / 0.008) * math.exp(-5.0 * t / dur)
            v = env * (0.6 * math.sin(2 * math.pi * freq * t) + 0.2 * math.sin(4 * math.pi * freq * t))
            frames.append(struct.pack('<h', int(v * 12000)))
    with wave.open(name, 'wb') as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(RATE)
        w.writeframes(b''.join(frames))

chime('defaultnotify.wav', [(880.0, 0.12), (1318.5, 0.22)])
chime('harmony.wav', [(523.25, 0.14), (659.25, 0.14), (783.99, 0.30)])
