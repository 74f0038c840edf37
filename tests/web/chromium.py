# SPDX-License-Identifier: GPL-3.0-or-later
"""A headless Chromium driven over the DevTools protocol, for the tests and benchmarks of the web page.

Starts Debian's chromium (or the one named by SINUFLEX_CHROMIUM) with a fresh profile and offers what the
tests do with the page: navigate, wait, evaluate script, read the console, take screenshots, click, type,
press keys, pick a file in the browser's file picker and catch downloads. The site is served on 127.0.0.1
by scripts/webserver.py's StaticServer, the server of scripts/run-web.sh.
"""

import base64
import itertools
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from webserver import StaticServer  # noqa: E402  (the server the README's run-web.sh uses)


class ChromiumError(Exception):
    pass


def find_chromium():
    named = os.environ.get("SINUFLEX_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise ChromiumError("no chromium on the PATH (Debian's package 'chromium'), and SINUFLEX_CHROMIUM is not set")


class Browser:
    """One headless Chromium with one page."""

    def __init__(self, width=1280, height=800, language="en-US"):
        self.language = language
        self.profile = tempfile.mkdtemp(prefix="sinuflex-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads)
        arguments = [
            find_chromium(), "--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader",
            "--use-angle=swiftshader", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic", "--disable-features=MediaRouter,OptimizationHints,Translate",
            "--autoplay-policy=no-user-gesture-required",
            "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
            "--lang=" + language, "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
            "about:blank",
        ]
        # Chromium's sandbox does not start for root; the users of the page are never root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        environment = dict(os.environ, LANGUAGE=language.replace("-", "_"), LANG=language.replace("-", "_") + ".UTF-8")
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                        env=environment)
        self.console = []
        self.events = queue.Queue()
        self._results = {}
        self._ids = itertools.count(1)
        self._lock = threading.Lock()
        self._ws = None
        try:
            self._connect(self._devtools_address())
        except Exception:
            self.close()
            raise

    def _devtools_address(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                if self.process.poll() is not None:
                    raise ChromiumError("chromium ended at start (exit %s)" % self.process.returncode)
                continue
            match = re.search(r"DevTools listening on (ws://\S+)", line)
            if match:
                # The rest of its output is not read: drain it so that chromium never blocks on it.
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return match.group(1)
        raise ChromiumError("chromium did not open its DevTools port")

    def _connect(self, browser_address):
        port = re.search(r":(\d+)/", browser_address).group(1)
        import urllib.request
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json" % port))
        page = next(t for t in targets if t.get("type") == "page")
        self._ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=None, suppress_origin=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Log.enable")
        # Each download lands under its own id, so that two of one name stay apart.
        self.call("Browser.setDownloadBehavior", behavior="allowAndName", downloadPath=self.downloads,
                  eventsEnabled=True)
        self.call("Page.setInterceptFileChooserDialog", enabled=True)
        # The browser's language as pages see it (navigator.language), which headless Chromium takes from
        # neither --lang nor the environment.
        self.call("Emulation.setUserAgentOverride", userAgent=self.evaluate("navigator.userAgent"),
                  acceptLanguage=",".join(dict.fromkeys([self.language, self.language.split("-")[0]])))

    def _read(self):
        while True:
            try:
                message = json.loads(self._ws.recv())
            except Exception:
                return
            if "id" in message:
                with self._lock:
                    waiting = self._results.get(message["id"])
                if waiting is not None:
                    waiting.put(message)
                continue
            method = message.get("method", "")
            params = message.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
                self.console.append("%s: %s" % (params.get("type"), text))
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                self.console.append("exception: %s" % details.get("exception", {}).get("description", details.get("text")))
            elif method == "Log.entryAdded":
                entry = params.get("entry", {})
                self.console.append("%s: %s" % (entry.get("level"), entry.get("text")))
            self.events.put((method, params))

    def call(self, method, timeout=60, **params):
        identifier = next(self._ids)
        answer = queue.Queue()
        with self._lock:
            self._results[identifier] = answer
        self._ws.send(json.dumps({"id": identifier, "method": method, "params": params}))
        try:
            message = answer.get(timeout=timeout)
        except queue.Empty:
            raise ChromiumError("no answer to %s within %s s" % (method, timeout))
        finally:
            with self._lock:
                self._results.pop(identifier, None)
        if "error" in message:
            raise ChromiumError("%s: %s" % (method, message["error"].get("message")))
        return message.get("result", {})

    def wait_for_event(self, method, timeout=30, predicate=lambda params: True):
        deadline = time.time() + timeout
        skipped = []
        try:
            while True:
                left = deadline - time.time()
                if left <= 0:
                    raise ChromiumError("no %s within %s s" % (method, timeout))
                try:
                    name, params = self.events.get(timeout=left)
                except queue.Empty:
                    continue
                if name == method and predicate(params):
                    return params
                skipped.append((name, params))
        finally:
            for item in skipped:
                self.events.put(item)

    def drain_events(self):
        while True:
            try:
                self.events.get_nowait()
            except queue.Empty:
                return

    def navigate(self, address):
        self.drain_events()
        self.call("Page.navigate", url=address)

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise ChromiumError("script failed: %s" % result["exceptionDetails"].get("text"))
        return result.get("result", {}).get("value")

    def screenshot(self, path=None):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def mouse(self, kind, x, y, button="left", clicks=1, buttons=None):
        if buttons is None:
            buttons = {"left": 1, "right": 2, "middle": 4, "none": 0}[button] if kind == "mousePressed" else 0
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=clicks,
                  buttons=buttons)

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y, button="none")
        self.mouse("mousePressed", x, y, button=button)
        self.mouse("mouseReleased", x, y, button=button)

    def key(self, key, code=None, key_code=0, text=None, modifiers=0):
        """One key pressed and released: key as the DOM names it ("Enter", "ArrowUp", "a")."""
        params = dict(key=key, code=code or key, windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code,
                      modifiers=modifiers)
        if text is not None:
            self.call("Input.dispatchKeyEvent", type="keyDown", text=text, unmodifiedText=text, **params)
        else:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", **params)
        self.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def type_text(self, text):
        for character in text:
            code = "Key" + character.upper() if character.isalpha() else ""
            key_code = ord(character.upper()) if character.isalnum() else 0
            self.key(character, code=code, key_code=key_code, text=character)

    def pick_file(self, path, timeout=30):
        """Answers the next file picker the page opens with this file."""
        chooser = self.wait_for_event("Page.fileChooserOpened", timeout=timeout)
        self.call("DOM.setFileInputFiles", files=[os.path.abspath(path)], backendNodeId=chooser["backendNodeId"])

    def next_download(self, timeout=30):
        """The name the page gave the next download, and its bytes once it is complete."""
        begun = self.wait_for_event("Browser.downloadWillBegin", timeout=timeout)
        guid = begun["guid"]
        self.wait_for_event("Browser.downloadProgress", timeout=timeout,
                            predicate=lambda params: params.get("guid") == guid and params.get("state") == "completed")
        with open(os.path.join(self.downloads, guid), "rb") as f:
            return begun["suggestedFilename"], f.read()

    def close(self):
        try:
            if self._ws:
                self._ws.close()
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
