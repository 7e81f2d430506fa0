#!/usr/bin/env python3
"""FTP test server on 127.0.0.1 serving one folder to one user.
Prints "READY <port>" once it listens. --legacy makes it answer as older
servers do: no MLSD, MLST or MFMT, and file times set by "MDTM <time> <name>"."""
import argparse
import calendar
import logging
import os
import re
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, proto_cmds
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--legacy", action="store_true")
    args = parser.parse_args()
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    class Handler(FTPHandler):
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
    if args.legacy:
        Handler.proto_cmds = {name: value for name, value in proto_cmds.items()
                              if name not in ("MLSD", "MLST", "MFMT")}
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(f"READY {server.address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
