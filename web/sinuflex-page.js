// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Sinuflex in the page: loads the program (sinuflex.js and sinuflex.wasm beside this file), keeps
// its home folder in the browser's storage (IndexedDB) so that the settings and the last coefficient file
// survive a reload, and shows the program in the screen element once it runs.
"use strict";

(function () {
  const status = document.getElementById("status");
  const statusText = document.getElementById("status-text");
  const screen = document.getElementById("screen");

  function fail(text) {
    status.style.display = "flex";
    statusText.textContent = text;
  }

  if (typeof WebAssembly !== "object") {
    fail("Sinuflex needs a browser with WebAssembly.");
    return;
  }

  // The program's home: where it keeps its settings (.config) and the files the user opens or saves
  // (Files). The browser's storage is read into it before the program starts.
  const home = "/home/web_user";

  // The faces of the fonts the program asks for by name, fetched while the program loads; the program
  // installs them from /fonts (a missing one only changes how texts look).
  const fontNames = [@SINUFLEX_WEB_FONT_NAMES@];
  const fonts = Promise.all(fontNames.map(function (name) {
    return fetch("fonts/" + name)
      .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
      .then(function (bytes) { return {name: name, bytes: bytes}; })
      .catch(function () { return {name: name, bytes: null}; });
  }));

  function putFonts(module) {
    module.addRunDependency("sinuflex-fonts");
    fonts.then(function (faces) {
      module.FS.mkdir("/fonts");
      for (const face of faces) {
        if (face.bytes)
          module.FS.writeFile("/fonts/" + face.name, new Uint8Array(face.bytes));
        else
          console.warn("Sinuflex: the font " + face.name + " could not be loaded");
      }
      module.removeRunDependency("sinuflex-fonts");
    });
  }

  function keepHomeInStorage(module) {
    const FS = module.FS;
    FS.mount(FS.filesystems.IDBFS, {}, home);
    module.addRunDependency("sinuflex-storage");
    FS.syncfs(true, function (error) {
      if (error)
        console.warn("Sinuflex: the browser's storage could not be read; settings will not be kept: " + error);
      module.removeRunDependency("sinuflex-storage");
    });
  }

  const script = document.createElement("script");
  script.src = "sinuflex.js";
  script.onerror = function () { fail("Sinuflex could not be loaded (sinuflex.js)."); };
  script.onload = function () {
    createQtAppInstance({
      qtContainerElements: [screen],
      qtFontDpi: 96,
      preRun: [keepHomeInStorage, putFonts],
      onRuntimeInitialized: function () { status.style.display = "none"; },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onAbort: function (text) { fail("Sinuflex stopped: " + text); },
      quit: function (code, exception) {
        if (code !== 0)
          fail("Sinuflex ended (" + (exception ? exception : code) + ").");
      },
    }).catch(function (error) { fail("Sinuflex could not start: " + error); });
  };
  document.body.appendChild(script);
})();
