#!/usr/bin/env python3
"""FTP test server on 127.0.0.1 serving one folder to one user and to
anonymous logins. Prints "READY <port>" once it listens. --legacy makes it
answer as older servers do: no MLSD, MLST or MFMT, and file times set by "MDTM <time> <name>".
--trickle makes it send every data connection at one byte per second.
--refuse-every-second-store answers every second STOR with 553; --stall-store
never answers a STOR nor any command after it."""
import argparse
import calendar
import logging
import os
import re
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler, proto_cmds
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

    base = TLS_FTPHandler if args.cert else FTPHandler

    stores = {"count": 0}

    class Handler(base):
        stalled = False

        def pre_process_command(self, line, cmd, arg):
            if args.log:
                with open(args.log, "a", encoding="utf-8") as log:
                    log.write(cmd + "\n")
            if self.stalled:
                return None
            return super().pre_process_command(line, cmd, arg)

        def ftp_STOR(self, file, mode="w"):
            if args.stall_store:
                self.stalled = True
                return None
            stores["count"] += 1
            if args.refuse_every_second_store and stores["count"] % 2 == 0:
                self.respond("553 Could not create file.")
                return None
            return super().ftp_STOR(file, mode)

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
    Handler.auth_failed_timeout = 0.1  # the tests try wrong passwords on purpose
    Handler.use_gmt_times = True
    if args.cert:
        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.tls_control_required = True
        Handler.tls_data_required = True
        Handler.dtp_handler = DataHandler
    if args.trickle:
        class TrickleHandler(ThrottledDTPHandler):
            write_limit = 1
        Handler.dtp_handler = TrickleHandler
    if args.legacy:
        Handler.proto_cmds = {name: value for name, value in proto_cmds.items()
                              if name not in ("MLSD", "MLST", "MFMT")}
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(f"READY {server.address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
