#!/usr/bin/env python3
"""SMTP test server on 127.0.0.1. Prints "READY <port>" once it listens.

Modes: plain, starttls (STARTTLS required before anything else) and tls
(TLS from the first byte). With --stall the server never answers RCPT TO; with --stall-data it takes
the message, leaves the file "stalled" in --outbox and then never answers,
nor any command after it.
--refuse-rcpt answers RCPT TO with 553, --refuse-mail answers MAIL FROM with 550,
and --silent-quit never answers QUIT.
With --user and --password a login is required;
every login attempt is written to logins.log in --outbox.
Every message arrives as <n>.json in --outbox, read by Python's own MIME
parser: envelope, headers, whether it is multipart, the text and the
attachments (base64 of their decoded bytes), and whether the message was
plain ASCII throughout."""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult


class Outbox:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        text = message.get_body(preferencelist=("plain",))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(message["From"]),
            "to": str(message["To"]),
            "subject": str(message["Subject"]),
            "date": str(message["Date"]),
            "x_mailer": str(message["X-Mailer"] or ""),
            "mime_version": str(message["MIME-Version"] or ""),
            "content_type": message.get_content_type(),
            "multipart": message.is_multipart(),
            # A message to a server that offers no SMTPUTF8 must be ASCII throughout.
            "ascii": envelope.original_content.isascii(),
            "text": text.get_content() if text is not None else None,
            "attachments": [
                {"filename": part.get_filename(),
                 "content_type": part.get_content_type(),
                 "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii")}
                for part in message.iter_attachments()
            ],
        }
        self.count += 1
        path = os.path.join(self.folder, f"{self.count}.json")
        with open(path + ".part", "w", encoding="utf-8") as out:
            json.dump(record, out, ensure_ascii=False)
        os.replace(path + ".part", path)
        return "250 OK"


class StallingOutbox(Outbox):
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        await asyncio.Event().wait()


class StallingAfterDataOutbox(Outbox):
    async def handle_DATA(self, server, session, envelope):
        # Tells the tests that the message is here and the answer will not come.
        open(os.path.join(self.folder, "stalled"), "w").close()
        await asyncio.Event().wait()


class RefusingOutbox(Outbox):
    def __init__(self, folder, refuse_rcpt, refuse_mail, silent_quit):
        super().__init__(folder)
        self.refuse_rcpt = refuse_rcpt
        self.refuse_mail = refuse_mail
        self.silent_quit = silent_quit

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.refuse_mail:
            return "550 5.7.1 Absender abgelehnt"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse_rcpt:
            return "553 5.1.1 Empfaenger abgelehnt"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_QUIT(self, server, session, envelope):
        if self.silent_quit:
            await asyncio.Event().wait()
        return "221 Bye"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["plain", "starttls", "tls"], default="plain")
    parser.add_argument("--outbox", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--stall", action="store_true")
    parser.add_argument("--stall-data", action="store_true")
    parser.add_argument("--refuse-rcpt", action="store_true")
    parser.add_argument("--refuse-mail", action="store_true")
    parser.add_argument("--silent-quit", action="store_true")
    args = parser.parse_args()

    context = None
    if args.mode != "plain":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        with open(os.path.join(args.outbox, "logins.log"), "a", encoding="utf-8") as log:
            log.write(auth_data.login.decode() + "\n")
        ok = (auth_data.login.decode() == args.user and auth_data.password.decode() == args.password)
        return AuthResult(success=ok, handled=False)

    if args.stall:
        outbox = StallingOutbox(args.outbox)
    elif args.stall_data:
        outbox = StallingAfterDataOutbox(args.outbox)
    elif args.refuse_rcpt or args.refuse_mail or args.silent_quit:
        outbox = RefusingOutbox(args.outbox, args.refuse_rcpt, args.refuse_mail, args.silent_quit)
    else:
        outbox = Outbox(args.outbox)

    def factory():
        options = {}
        if args.user:
            # Under TLS from the first byte the server cannot tell that the
            # connection is already protected, so it is told to offer AUTH.
            # A plain server with a login offers it without TLS, as careless servers do.
            options.update(authenticator=authenticate, auth_required=True,
                           auth_require_tls=args.mode == "starttls")
        else:
            options.update(auth_require_tls=False)
        if args.mode == "starttls":
            options.update(tls_context=context, require_starttls=True)
        return SMTP(outbox, hostname="kulinaro-test", **options)

    async def serve():
        loop = asyncio.get_running_loop()
        server = await loop.create_server(factory, "127.0.0.1", 0,
                                          ssl=context if args.mode == "tls" else None)
        print(f"READY {server.sockets[0].getsockname()[1]}", flush=True)
        await server.serve_forever()

    asyncio.run(serve())


if __name__ == "__main__":
    main()
