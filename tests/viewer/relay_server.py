#!/usr/bin/env python3
"""Stand-in for the web mail relay in the viewer's mail test.

Listens on 127.0.0.1 only, on a free port that it prints on its first line,
appends the request line of every request to the file named by the first
argument, answers each with a short text and the HTTP status given as the
third argument (200 by default), and stops by itself after the number of
seconds given as the second argument (60 by default).
"""
import sys
import threading
from http.server import BaseHTTPRequestHandler, HTTPServer

LOG_PATH = sys.argv[1]
LIMIT_SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
STATUS = int(sys.argv[3]) if len(sys.argv) > 3 else 200
REPLY = b"Mail queued for sending" if STATUS < 300 else b"Mail server refused the message"


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        with open(LOG_PATH, "a", encoding="latin-1") as log:
            log.write(self.requestline + "\n")
        self.send_response(STATUS)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(REPLY)))
        self.end_headers()
        self.wfile.write(REPLY)

    def log_message(self, *args):
        pass


server = HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
stopper = threading.Timer(LIMIT_SECONDS, server.shutdown)
stopper.daemon = True
stopper.start()
server.serve_forever()
