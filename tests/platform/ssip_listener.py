#!/usr/bin/env python3
"""A stand-in for speech-dispatcher, for the speech check (speech.test.sh): it listens on a Unix
socket, answers the Speech Synthesis Interface Protocol as the daemon does, and appends what each
client asked for to a log, one event a line, flushed at once:

    SPEAK<TAB>text     a message, its data lines joined by LF with their dots unescaped
    LANGUAGE<TAB>code  SET SELF LANGUAGE
    CANCEL<TAB>SELF    CANCEL SELF
    STOP               STOP SELF
    QUIT               the client said goodbye
    OTHER<TAB>line     any other command (answered with a plain OK)

Usage: ssip_listener.py SOCKET LOG. It runs until it is killed."""

import os
import socket
import socketserver
import sys
import threading

SOCKET, LOG = sys.argv[1], sys.argv[2]
log_lock = threading.Lock()
message_ids = iter(range(1, 1 << 30))


def note(*fields):
    with log_lock, open(LOG, "a", encoding="utf-8") as log:
        log.write("\t".join(fields) + "\n")


# The replies the daemon gives to the settings a client makes; anything else set gets a plain OK,
# which the client reads the same (a code starting with 2).
SET_REPLIES = {
    "CLIENT_NAME": "208 OK CLIENT NAME SET",
    "LANGUAGE": "201 OK LANGUAGE SET",
    "PRIORITY": "202 OK PRIORITY SET",
}


class Client(socketserver.StreamRequestHandler):
    def reply(self, *lines):
        self.wfile.write("".join(line + "\r\n" for line in lines).encode("utf-8"))
        self.wfile.flush()

    def line(self):
        raw = self.rfile.readline()
        if not raw:
            return None
        return raw.decode("utf-8", errors="replace").rstrip("\r\n")

    def handle(self):
        try:
            self.serve()
        except (BrokenPipeError, ConnectionResetError):
            # A client may close without waiting for the last reply.
            pass

    def serve(self):
        while True:
            command = self.line()
            if command is None:
                return
            words = command.split(" ")
            verb = words[0].upper()
            if verb == "SPEAK":
                self.reply("230 OK RECEIVING DATA")
                data = []
                while True:
                    line = self.line()
                    if line is None:
                        return
                    if line == ".":
                        break
                    # A data line that starts with a dot has it doubled.
                    data.append(line[1:] if line.startswith("..") else line)
                note("SPEAK", "\n".join(data))
                self.reply(f"225-{next(message_ids)}", "225 OK MESSAGE QUEUED")
            elif verb == "SET" and len(words) >= 3:
                name = words[2].upper()
                if name == "LANGUAGE":
                    note("LANGUAGE", " ".join(words[3:]))
                elif name not in SET_REPLIES:
                    note("OTHER", command)
                self.reply(SET_REPLIES.get(name, "203 OK SET"))
            elif verb == "CANCEL":
                note("CANCEL", " ".join(words[1:]))
                self.reply("213 OK CANCELED")
            elif verb == "STOP":
                note("STOP")
                self.reply("210 OK STOPPED")
            elif verb == "QUIT":
                note("QUIT")
                self.reply("231 HAPPY HACKING")
                return
            else:
                note("OTHER", command)
                self.reply("200 OK")


class Server(socketserver.ThreadingMixIn, socketserver.UnixStreamServer):
    daemon_threads = True


if os.path.exists(SOCKET):
    os.unlink(SOCKET)
with Server(SOCKET, Client) as server:
    server.serve_forever()
