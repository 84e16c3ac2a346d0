#!/usr/bin/env python3
"""A stand-in for the LRCLIB server, for the tests: the same API on 127.0.0.1, a small fixed
database, and songs whose names call up the faults a real server or network can show.

It listens on a free port and prints "PORT <number>" as its first line. Every request must
carry Versanto's User-Agent, else it is refused with 403. GET /test/published answers the last
body that publish took.
"""

import hashlib
import json
import re
import secrets
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

# One in 256 hashes meets it: quick even in a sanitizer build, yet a real search.
EASY_TARGET = "00" + "ff" * 31
USER_AGENT = re.compile(r"^Versanto/[0-9.]+ \(https?://[^ )]+\)$")

SYNCED = "[00:01.00]First line\n[00:05.50]<00:05.50>Second <00:06.00>line\n"
RECORDS = [
    {"id": 1, "trackName": "Night Song", "artistName": "The Tests", "albumName": "Fixtures",
     "duration": 180.4, "instrumental": False, "plainLyrics": "First line\nSecond line",
     "syncedLyrics": SYNCED},
    {"id": 2, "trackName": "Plain Song", "artistName": "The Tests", "albumName": "Fixtures",
     "duration": 200, "instrumental": False, "plainLyrics": "Only words\n\nNo times",
     "syncedLyrics": None},
    {"id": 3, "trackName": "Quiet Song", "artistName": "The Tests", "albumName": None,
     "duration": 90, "instrumental": True, "plainLyrics": None, "syncedLyrics": None},
    # Only reachable by search: a far length first, the near one second.
    {"id": 4, "trackName": "Searched Song", "artistName": "The Tests", "albumName": "Other",
     "duration": 300, "instrumental": False, "plainLyrics": "Too long",
     "syncedLyrics": "[00:01.00]Too long\n"},
    {"id": 5, "trackName": "Searched Song", "artistName": "The Tests", "albumName": "Fixtures",
     "duration": 121, "instrumental": False, "plainLyrics": "Right one",
     "syncedLyrics": "[00:02.00]Right one\n"},
]
PUBLISH_FIELDS = {"trackName": str, "artistName": str, "albumName": str,
                  "duration": (int, float), "plainLyrics": str, "syncedLyrics": str}

lock = threading.Lock()
challenges = {}  # prefix -> target, until a publish uses it
published = []
token_rejections = {}  # trackName -> how many valid tokens are still to be called incorrect


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="application/json"):
        data = body if isinstance(body, bytes) else json.dumps(body).encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def error(self, status, name, message):
        self.answer(status, {"code": status, "name": name, "message": message})

    def fault(self, track):
        """Answers for the songs that stand for faults; False for any other song."""
        if track == "Missing":
            self.error(404, "TrackNotFound", "Failed to find specified track")
        elif track == "Broken Server":
            self.error(500, "InternalError", "The database is being repaired")
        elif track == "Bare 503":
            self.answer(503, b"", "text/plain")
        elif track == "Slow":
            time.sleep(5)
            self.answer(200, RECORDS[0])
        elif track == "Malformed":
            self.answer(200, b'{"id": 1, "trackName": "Night')
        elif track == "Wrong Type":
            self.answer(200, dict(RECORDS[0], duration="three minutes"))
        elif track == "Huge":
            self.answer(200, dict(RECORDS[0], plainLyrics="x" * (10 * 1024 * 1024)))
        elif track == "Huge Unannounced":
            # No length given: the client must count what arrives.
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b'{"plainLyrics": "')
            chunk = b"x" * 65536
            try:
                for _ in range(160):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
        elif track == "Moved":
            self.send_response(302)
            self.send_header("Location", "/api/get?track_name=Night+Song&artist_name=The+Tests")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif track == "Moved Elsewhere":
            host, port = self.server.server_address[:2]
            self.send_response(302)
            self.send_header("Location", f"https://{host}:{port}/api/get?track_name=Night+Song")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            return False
        return True

    def check_agent(self):
        if USER_AGENT.match(self.headers.get("User-Agent", "")):
            return True
        self.error(403, "Forbidden", "A User-Agent naming the program is required")
        return False

    def do_GET(self):
        if not self.check_agent():
            return
        url = urlsplit(self.path)
        query = {k: v[0] for k, v in parse_qs(url.query).items()}
        track = query.get("track_name", "")
        if url.path == "/test/published":
            with lock:
                self.answer(200, published[-1] if published else None)
        elif url.path == "/api/get":
            if self.fault(track):
                return
            for record in RECORDS[:3]:
                if (record["trackName"] == track
                        and record["artistName"] == query.get("artist_name")
                        and ("duration" not in query
                             or abs(record["duration"] - float(query["duration"])) <= 2)):
                    self.answer(200, record)
                    return
            self.error(404, "TrackNotFound", "Failed to find specified track")
        elif url.path == "/api/search":
            if self.fault(track):
                return
            words = query.get("q", "").lower()
            found = [r for r in RECORDS
                     if (track and r["trackName"] == track)
                     or (words and words in (r["trackName"] + " " + r["artistName"]).lower())]
            self.answer(200, found)
        else:
            self.error(404, "NotFound", "No such route")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if not self.check_agent():
            return
        url = urlsplit(self.path)
        if url.path == "/api/request-challenge":
            prefix = secrets.token_hex(16)
            with lock:
                challenges[prefix] = EASY_TARGET
            self.answer(200, {"prefix": prefix, "target": EASY_TARGET})
        elif url.path == "/api/publish":
            self.publish(body)
        else:
            self.error(404, "NotFound", "No such route")

    def publish(self, body):
        prefix, _, nonce = self.headers.get("X-Publish-Token", "").partition(":")
        with lock:
            target = challenges.pop(prefix, None)
        digest = hashlib.sha256((prefix + nonce).encode()).hexdigest()
        if target is None or not nonce.isdigit() or int(digest, 16) > int(target, 16):
            self.error(400, "IncorrectPublishToken", "The provided publish token is incorrect")
            return
        try:
            record = json.loads(body)
            bad = [k for k, kind in PUBLISH_FIELDS.items()
                   if not isinstance(record.get(k), kind) or isinstance(record.get(k), bool)]
        except ValueError:
            record, bad = None, ["the body"]
        if bad:
            self.error(400, "ValidationError", "Invalid " + ", ".join(bad))
            return
        track = record["trackName"]
        with lock:
            # "Stale Token" calls its first valid token incorrect, "Always Stale" every one.
            if track == "Always Stale" or token_rejections.pop(track, 0) > 0:
                self.error(400, "IncorrectPublishToken",
                           "The provided publish token is incorrect")
                return
            published.append(record)
        self.answer(201, b"", "text/plain")


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that hangs up on a slow or huge answer is what those tests want.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    token_rejections["Stale Token"] = 1
    server = Server(("127.0.0.1", 0), Handler)
    print(f"PORT {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
