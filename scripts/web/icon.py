#!/usr/bin/python3
"""Draws the page's icons from one of the game's pictures.

usage: icon.py PICTURE OUT_DIR

Writes OUT_DIR/icon-192.png and OUT_DIR/icon-512.png: the middle square of the picture, scaled
with whole pixels kept sharp, on the picture's own background, with a margin that a round or
squircle mask of a home screen leaves whole.
"""
import pathlib
import sys

from PIL import Image


def icon(picture, size):
    side = min(picture.size)
    left = (picture.width - side) // 2
    top = (picture.height - side) // 2
    square = picture.crop((left, top, left + side, top + side))
    inner = int(size * 0.8)
    art = square.resize((inner, inner), Image.NEAREST)
    canvas = Image.new('RGBA', (size, size), picture.getpixel((0, 0)))
    offset = (size - inner) // 2
    canvas.alpha_composite(art, (offset, offset))
    return canvas


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    try:
        picture = Image.open(source).convert('RGBA')
    except OSError as error:
        sys.exit(f'icon: cannot read {source}: {error}')
    for size in (192, 512):
        icon(picture, size).save(out / f'icon-{size}.png', optimize=True)


if __name__ == '__main__':
    main()
