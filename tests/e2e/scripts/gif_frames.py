"""Reads a GIF with PIL as a viewer would: prints its frame count and size, and writes its last
frame (every frame before it laid under it) as an RGBA PNG. Usage: gif_frames.py IN.gif OUT.png"""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as film:
    frames = film.n_frames
    film.seek(frames - 1)
    film.convert("RGBA").save(sys.argv[2])
    print(f"frames {frames} size {film.size[0]}x{film.size[1]}")
