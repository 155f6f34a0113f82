#!/usr/bin/env python3
"""Stand-in for an FTP server that takes the mail attachment only over TLS.

Arguments: the upload folder, the user name, the password, and the seconds
after which the server stops by itself. Listens on 127.0.0.1 only, on a
free port that it prints on its first line. It answers what a client needs
to store one file (AUTH, USER, PASS, PBSZ, PROT, PWD, TYPE, EPSV, PASV,
STOR, QUIT) and refuses the login and the data connection of a client that
does not encrypt them. Its certificate (ftps-test-server.pem beside this
file, with its key) is made for these tests only.
"""
import os
import signal
import socket
import ssl
import sys
import threading

UPLOADS, USER, PASSWORD = sys.argv[1:4]
LIMIT_SECONDS = float(sys.argv[4]) if len(sys.argv) > 4 else 60.0
HERE = os.path.dirname(os.path.abspath(__file__))

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(os.path.join(HERE, "ftps-test-server.pem"), os.path.join(HERE, "ftps-test-server.key"))


class Session(threading.Thread):
    def __init__(self, sock):
        super().__init__(daemon=True)
        self.sock = sock
        self.file = sock.makefile("rb")
        self.secure = False
        self.user = None
        self.logged_in = False
        self.private = False
        self.listener = None
        self.data = None
        self.data_ready = threading.Event()

    def reply(self, text):
        self.sock.sendall((text + "\r\n").encode("latin-1"))

    def accept_data(self):
        # The client may start its TLS handshake on the data connection at
        # once, before it sends STOR: the connection is taken and secured
        # beside the commands.
        conn, _ = self.listener.accept()
        self.listener.close()
        try:
            self.data = context.wrap_socket(conn, server_side=True) if self.private else conn
        except (ssl.SSLError, OSError):
            self.data = None
        self.data_ready.set()

    def run(self):
        try:
            self.serve()
        except (ssl.SSLError, OSError):
            pass  # a client that would not or could not go on
        finally:
            self.sock.close()

    def serve(self):
        self.reply("220 TLS-only test server ready.")
        while True:
            line = self.file.readline()
            if not line:
                return
            command, _, argument = line.decode("latin-1").strip().partition(" ")
            command = command.upper()
            if command == "AUTH" and argument.upper() in ("TLS", "SSL"):
                self.reply("234 AUTH " + argument.upper() + " successful.")
                self.sock = context.wrap_socket(self.sock, server_side=True)
                self.file = self.sock.makefile("rb")
                self.secure = True
            elif command == "USER":
                if not self.secure:
                    self.reply("530 Log in over TLS only.")
                else:
                    self.user = argument
                    self.reply("331 Password, please.")
            elif command == "PASS":
                self.logged_in = self.secure and self.user == USER and argument == PASSWORD
                self.reply("230 Logged in." if self.logged_in else "530 Login incorrect.")
            elif command == "PBSZ":
                self.reply("200 PBSZ=0")
            elif command == "PROT":
                self.private = argument.upper() == "P"
                self.reply("200 Protection set." if self.private else "536 Data only over TLS.")
            elif command == "QUIT":
                self.reply("221 Bye.")
                return
            elif not self.logged_in:
                self.reply("530 Not logged in.")
            elif command == "PWD":
                self.reply('257 "/" is the current directory.')
            elif command == "TYPE":
                self.reply("200 Type set.")
            elif command in ("EPSV", "PASV"):
                if not self.private:
                    self.reply("536 Data only over TLS.")
                    continue
                self.listener = socket.create_server(("127.0.0.1", 0))
                port = self.listener.getsockname()[1]
                self.data_ready.clear()
                threading.Thread(target=self.accept_data, daemon=True).start()
                if command == "EPSV":
                    self.reply("229 Entering extended passive mode (|||%d|)." % port)
                else:
                    self.reply("227 Entering passive mode (127,0,0,1,%d,%d)." % (port // 256, port % 256))
            elif command == "STOR":
                self.reply("150 Ready for the file.")
                if not self.data_ready.wait(10) or self.data is None:
                    self.reply("425 No secure data connection.")
                    continue
                name = os.path.basename(argument)
                with open(os.path.join(UPLOADS, name), "wb") as out:
                    while True:
                        chunk = self.data.recv(65536)
                        if not chunk:
                            break
                        out.write(chunk)
                self.data.close()
                self.data = None
                self.reply("226 Transfer complete.")
            else:
                self.reply("502 Command not implemented.")


server = socket.create_server(("127.0.0.1", 0))
print(server.getsockname()[1], flush=True)
# The alarm's default action ends the process.
signal.alarm(max(1, int(LIMIT_SECONDS)))
while True:
    client, _ = server.accept()
    Session(client).start()
