#!/usr/bin/python3
"""Serves a built page folder on 127.0.0.1 and prints its address.

usage: serve.py DIR [--port N] [--flags "FLAGS"]

Each file is sent as its gzip copy (FILE.gz, written by the deploy step) to a browser that
accepts gzip, otherwise as it is. Nothing outside DIR is served. Port 0 takes a free port.
"""
import argparse
import functools
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # The service worker decides what is kept; the server asks to check every time.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        gz = path + '.gz'
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not accepts or not os.path.isfile(gz) or not os.path.isfile(path):
            return super().send_head()
        # The service worker's copy of a file the page has just loaded costs no second download.
        stat = os.stat(gz)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.end_headers()
            return None
        try:
            body = open(gz, 'rb')
        except OSError:
            self.send_error(404)
            return None
        self.send_response(200)
        self.send_header('ETag', tag)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(os.fstat(body.fileno()).st_size))
        self.end_headers()
        return body

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], 'application/octet-stream')

    def log_message(self, format, *args):
        if os.environ.get('ISO_WEB_SERVER_LOG'):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('dir')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--flags', default='', help="the game's flags, put in the address after '#'")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, 'index.html')):
        sys.exit(f'serve: {args.dir} has no index.html; build the page first (./run.sh --web)')
    handler = functools.partial(Handler, directory=os.path.abspath(args.dir))
    try:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    except OSError as error:
        sys.exit(f'serve: cannot listen on 127.0.0.1:{args.port}: {error.strerror}')
    address = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    if args.flags:
        address += '#' + urllib.parse.quote(args.flags, safe='-=:,/')
    print(f'isopaint: serving {args.dir} at {address}', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
