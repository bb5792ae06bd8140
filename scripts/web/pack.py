#!/usr/bin/python3
"""Stages the game's resource folder and its fonts for the web build's file package.

usage: pack.py RESOURCES STAGE_DIR

Writes STAGE_DIR/resources (the resource folder) and the fonts at the system paths the game
opens them from (STAGE_DIR/usr/share/fonts/...), which the web build packs as they lie, rooted
at /. Each font keeps only the characters the shipped texts use: every table source, template
and setting under content/, the game's own built-in texts under src/ and engine/, and printable
ASCII. A font the machine lacks is left out, as the desktop game leaves it out.
"""
import logging
import os
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
FONTS = [
    '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
    '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc',
    '/usr/share/fonts/truetype/tlwg/Loma.ttf',
    '/usr/share/fonts/opentype/unifont/unifont.otf',
]
TEXT_SOURCES = [('content', ('.csv', '.json', '.txt')), ('src', ('.cpp', '.h')), ('engine', ('.cpp', '.h'))]


def shipped_characters():
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for folder, suffixes in TEXT_SOURCES:
        for path in sorted((ROOT / folder).rglob('*')):
            if path.suffix in suffixes and path.is_file():
                chars.update(path.read_text(encoding='utf-8', errors='ignore'))
    # Line breaks and tabs are laid out, never drawn.
    return ''.join(sorted(c for c in chars if c >= ' '))


def subset_font(source, target, text):
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.font_number = 0
    # The pixel font declares ranges newer than this fontTools knows; they are kept as they are.
    options.prune_unicode_ranges = False
    font = TTFont(source, fontNumber=0, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    target.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(target))


def main():
    # Tables it cannot shrink are dropped with a warning each, which says nothing to act on.
    logging.getLogger('fontTools').setLevel(logging.ERROR)
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    resources, stage = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if not (resources / 'Config.bytes').is_file():
        sys.exit(f'pack: {resources} is not a built resource folder (no Config.bytes); run scripts/build.sh')
    shutil.rmtree(stage / 'resources', ignore_errors=True)
    shutil.copytree(resources, stage / 'resources')
    text = shipped_characters()
    for font in FONTS:
        if os.path.isfile(font):
            target = stage / font.lstrip('/')
            subset_font(font, target, text)
            print(f'pack: {font}: {os.path.getsize(font)} -> {os.path.getsize(target)} bytes')


if __name__ == '__main__':
    main()
