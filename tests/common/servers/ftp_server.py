#!/usr/bin/env python3
"""FTP test server on 127.0.0.1 serving one folder to one user and to
anonymous logins. Prints "READY <port>" once it listens. --legacy makes it
answer as older servers do: no MLSD, MLST, MFMT or SIZE, and file times set by "MDTM <time> <name>".
--trickle makes it send every data connection at one byte per second.
--refuse-every-second-store answers every second STOR with 553; --stall-store
never answers a STOR nor any command after it. --stall-data (with TLS) takes
the data connections made in a folder whose name starts with "stau" and never
answers on them, so their TLS handshake never ends; in a folder named
"stau-dateien" only those of binary transfers (STOR, RETR), so it still lists.
--refuse-store-reason answers every STOR with that text, storing nothing.
--never-connect-back takes PORT and EPRT and never makes the data connection.
--refuse-size answers every SIZE with 550, as servers do that refuse it in
ASCII mode or for every file; --stall-size never answers a SIZE nor any
command after it. --no-sizes tells no file size anywhere: no SIZE, and MLSD
without sizes.
Every server answers RETR of a file whose name starts with "weg-" with 550,
as for a file removed after it was listed, sends only the first half of a file
whose name starts with "halb-", and keeps only the first half of a file stored
in a folder whose name starts with "halb"; both answer 226 all the same, as a
server whose data connection ended early. A plain server drops the data
connection of a STOR in a folder "abriss..." after the first bytes, answering
426, and stops reading one in a folder "stockt..." after them, never
answering; both keep what came. DELE in a folder whose name ends with
"-behalten" is refused."""
import argparse
import calendar
import logging
import os
import re
import tempfile
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import (ActiveDTP, FTPHandler, PassiveDTP, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler,
                                proto_cmds)
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--legacy", action="store_true")
    parser.add_argument("--trickle", action="store_true")
    parser.add_argument("--refuse-every-second-store", action="store_true")
    parser.add_argument("--stall-store", action="store_true")
    parser.add_argument("--stall-data", action="store_true")
    parser.add_argument("--refuse-store-reason")
    parser.add_argument("--never-connect-back", action="store_true")
    parser.add_argument("--refuse-size", action="store_true")
    parser.add_argument("--stall-size", action="store_true")
    parser.add_argument("--no-sizes", action="store_true")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--log")
    args = parser.parse_args()
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    # The program logs in anonymously unless a login is set; the TLS server
    # still refuses it before AUTH TLS.
    authorizer.add_anonymous(args.root, perm="elradfmwMT")

    class DataHandler(TLS_DTPHandler):
        # libcurl starts the data connection's handshake before it sends the
        # transfer command; pyftpdlib took that early data for a hang-up.
        def readable(self):
            if self._ssl_requested and not self._ssl_established:
                return True
            return super().readable()

    held = []

    class WaitingPassiveDTP(PassiveDTP):
        # The data connection comes before the command that tells what it is
        # for; it waits with the command channel until that command.
        def handle_accepted(self, sock, addr):
            self.close()
            self.cmd_channel.waiting_data = sock

    class HandingOverActiveDTP(ActiveDTP):
        # pyftpdlib keeps the connector after it handed its socket to the data
        # handler and closes it with the command channel, which took its old
        # descriptor number out of the poll set; by then that number may be a
        # new client's connection, which then is never read.
        def handle_connect(self):
            super().handle_connect()
            self._fileno = None

    base = TLS_FTPHandler if args.cert else FTPHandler

    stores = {"count": 0}
    # Halves of files sent cut, outside the served folder.
    halves = tempfile.mkdtemp(prefix="ftp-halves-")

    class Handler(base):
        stalled = False

        waiting_data = None

        def __init__(self, *handler_args, **handler_kwargs):
            super().__init__(*handler_args, **handler_kwargs)
            if args.no_sizes:
                self._current_facts = [fact for fact in self._current_facts if fact != "size"]

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a", encoding="utf-8") as log:
                    log.write(cmd + "\n")
            if self.stalled:
                return None
            if self.waiting_data is not None and cmd in ("STOR", "RETR", "MLSD", "LIST", "NLST"):
                self.take_waiting_data(cmd)
            return super().pre_process_command(line, cmd, arg)

        def take_waiting_data(self, cmd):
            sock, self.waiting_data = self.waiting_data, None
            folder = os.path.basename(self.fs.cwd.rstrip("/"))
            if folder.startswith("stau") and (folder != "stau-dateien" or cmd in ("STOR", "RETR")):
                # Taken and never answered: the client's handshake waits.
                held.append(sock)
                if args.log:
                    with open(args.log, "a", encoding="utf-8") as log:
                        log.write("HELD\n")
                return
            handler = self.dtp_handler(sock, self)
            if handler.connected:
                self.data_channel = handler
                self._on_dtp_connection()

        def ftp_STOR(self, file, mode="w"):
            if args.stall_store:
                self.stalled = True
                return None
            if args.refuse_store_reason:
                self.respond("553 " + args.refuse_store_reason)
                return None
            stores["count"] += 1
            if args.refuse_every_second_store and stores["count"] % 2 == 0:
                self.respond("553 Could not create file.")
                return None
            return super().ftp_STOR(file, mode)

        def on_file_received(self, file):
            # Called once the 226 is answered, before the next command is read.
            if os.path.basename(os.path.dirname(file)).startswith("halb"):
                os.truncate(file, os.path.getsize(file) // 2)

        def ftp_SIZE(self, path):
            if args.stall_size:
                self.stalled = True
                return None
            if args.refuse_size:
                self.respond("550 Could not get file size.")
                return None
            return super().ftp_SIZE(path)

        def ftp_PORT(self, line):
            if not args.never_connect_back:
                return super().ftp_PORT(line)
            self.respond("200 Active data connection established.")
            return None

        def ftp_EPRT(self, line):
            if not args.never_connect_back:
                return super().ftp_EPRT(line)
            self.respond("200 Active data connection established.")
            return None

        def ftp_RETR(self, file):
            # A listed file that is gone when fetched, as one removed meanwhile.
            if os.path.basename(file).startswith("weg-"):
                self.respond("550 No such file or directory.")
                return None
            if os.path.basename(file).startswith("halb-"):
                half = os.path.join(halves, os.path.basename(file))
                with open(file, "rb") as whole, open(half, "wb") as part:
                    part.write(whole.read(os.path.getsize(file) // 2))
                return super().ftp_RETR(half)
            return super().ftp_RETR(file)

        def ftp_DELE(self, path):
            if os.path.basename(os.path.dirname(path)).endswith("-behalten"):
                self.respond("550 Permission denied.")
                return None
            return super().ftp_DELE(path)

        def ftp_MDTM(self, path):
            # The path arrives made absolute: "<folder>/<time> <name>".
            folder, last = os.path.split(path)
            match = re.fullmatch(r"(\d{14}) (.+)", last)
            if not args.legacy or not match:
                return super().ftp_MDTM(path)
            target = os.path.join(folder, match.group(2))
            if not self.fs.isfile(target):
                self.respond("550 No such file.")
                return None
            seconds = calendar.timegm(time.strptime(match.group(1), "%Y%m%d%H%M%S"))
            os.utime(target, (seconds, seconds))
            self.respond("213 Modify=%s; %s" % (match.group(1), match.group(2)))
            return target

    Handler.authorizer = authorizer
    Handler.active_dtp = HandingOverActiveDTP
    Handler.auth_failed_timeout = 0.1  # the tests try wrong passwords on purpose
    Handler.use_gmt_times = True
    if args.cert:
        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.tls_control_required = True
        Handler.tls_data_required = True
        Handler.dtp_handler = DataHandler
        if args.stall_data:
            Handler.passive_dtp = WaitingPassiveDTP
    if args.trickle:
        class TrickleHandler(ThrottledDTPHandler):
            write_limit = 1
        Handler.dtp_handler = TrickleHandler
    if args.legacy:
        Handler.proto_cmds = {name: value for name, value in proto_cmds.items()
                              if name not in ("MLSD", "MLST", "MFMT", "SIZE")}
    if args.no_sizes:
        Handler.proto_cmds = {name: value for name, value in proto_cmds.items() if name != "SIZE"}
    if not args.cert:
        class BreakingOffDTP(Handler.dtp_handler):
            def handle_read(self):
                super().handle_read()
                if not self.receive or self._closed or self.file_obj is None or self.tot_bytes_received == 0:
                    return
                folder = os.path.basename(os.path.dirname(self.file_obj.name))
                if folder.startswith("abriss"):
                    self._resp = ("426 Connection lost; transfer aborted.", logging.warning)
                    self.close()
                elif folder.startswith("stockt"):
                    self.file_obj.flush()
                    # Not read again, and not polled for it either.
                    self.modify_ioloop_events(0)

            handle_read_event = handle_read

        Handler.dtp_handler = BreakingOffDTP
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(f"READY {server.address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
