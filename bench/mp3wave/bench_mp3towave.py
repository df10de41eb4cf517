#!/usr/bin/env python3
"""Times mp3towave against `mpg123 -w` as whole processes on two ten-minute files.

    bench/mp3wave/bench_mp3towave.py [--out BUILD_OUT_DIR] [--runs N] [--keep DIR]

Makes the files with sox and lame (44.1 kHz stereo at 128 kbit/s, 22.05 kHz mono at
32 kbit/s), runs both decoders alternately N times each, and reports the medians of CPU
time (user + system), wall time and peak resident memory, and our/mpg123 ratios.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

FILES = [
    # name, rate, channels, lame options, sox signal
    ("stereo44_128k", 44100, 2, ["-b", "128"], ["synth", "600", "sine", "440", "synth", "600", "pinknoise", "mix", "vol", "0.4"]),
    ("mono22_32k", 22050, 1, ["-b", "32"], ["synth", "600", "sine", "300", "synth", "600", "pinknoise", "mix", "vol", "0.4"]),
]


def make(folder, name, rate, channels, lame, signal):
    mp3 = os.path.join(folder, name + ".mp3")
    if os.path.exists(mp3):
        return mp3
    wav = os.path.join(folder, name + ".wav")
    subprocess.run(["sox", "-R", "-n", "-r", str(rate), "-c", str(channels), "-b", "16", wav] + signal, check=True)
    subprocess.run(["lame", "--quiet"] + lame + [wav, mp3], check=True)
    os.remove(wav)
    return mp3


def timed(command):
    """CPU seconds (user + system), wall seconds and peak RSS in KB of one process."""
    fmt = "%U %S %e %M"
    result = subprocess.run(["/usr/bin/time", "-f", fmt] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    user, system, wall, rss = result.stderr.strip().splitlines()[-1].split()
    return float(user) + float(system), float(wall), int(rss)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "out"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep", help="folder to keep (and reuse) the generated MP3 files in")
    args = parser.parse_args()
    tool = os.path.abspath(os.path.join(args.out, "mp3towave"))
    if not os.access(tool, os.X_OK):
        sys.exit("mp3towave not found in " + args.out)
    work = tempfile.mkdtemp(prefix="wavforge-bench-")
    keep = args.keep or work
    os.makedirs(keep, exist_ok=True)
    try:
        for name, rate, channels, lame, signal in FILES:
            mp3 = make(keep, name, rate, channels, lame, signal)
            ours_wav = os.path.join(work, "ours.wav")
            ref_wav = os.path.join(work, "mpg123.wav")
            ours, ref = [], []
            for _ in range(args.runs):
                ours.append(timed([tool, mp3, ours_wav]))
                ref.append(timed(["mpg123", "-q", "-w", ref_wav, mp3]))
            med = lambda runs, i: statistics.median(r[i] for r in runs)
            print(f"{name} ({os.path.getsize(mp3) // 1024} KB, {args.runs} runs each, medians)")
            print(f"  mp3towave: cpu {med(ours, 0):.3f} s  wall {med(ours, 1):.3f} s  peak rss {max(r[2] for r in ours) / 1024:.1f} MB")
            print(f"  mpg123 -w: cpu {med(ref, 0):.3f} s  wall {med(ref, 1):.3f} s  peak rss {max(r[2] for r in ref) / 1024:.1f} MB")
            print(f"  ratio cpu {med(ours, 0) / med(ref, 0):.2f}  wall {med(ours, 1) / med(ref, 1):.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
