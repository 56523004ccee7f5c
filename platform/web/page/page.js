// The page around KAZ: it loads Freedoom's IWAD with a progress bar, loads
// the working folder from the browser's storage, starts the program in it,
// and offers the user's own WADs, the saved PWADs and PWAD uploads.
"use strict";
(function () {
    var WORK = "/kaz";                                  // the program's current folder, kept
    var IWAD = "/usr/share/games/doom/freedoom1.wad";   // served beside the page
    var OWN = WORK + "/wads";                           // the user's own game WADs
    var FIELD = 45;                                     // the location field's width
    var $ = function (id) { return document.getElementById(id); };
    var screen = $("kaz");                              // takes the keys, shows the picture
    var kaz = null;                                     // the running program's module
    var printed = [];                                   // what it wrote to the console
    var UNSTORED = " The browser's storage did not take it: it lasts only until the page is closed.";

    function note(id, text) { $(id).textContent = text; }

    function loadIwad() {
        return fetch("freedoom1.wad").then(function (r) {
            if (!r.ok)
                throw new Error("freedoom1.wad: " + r.status + " " + r.statusText);
            var total = Number(r.headers.get("Content-Length")) || 0, got = 0, parts = [];
            var reader = r.body.getReader();
            function more() {
                return reader.read().then(function (c) {
                    if (c.done)
                        return new Blob(parts).arrayBuffer();
                    parts.push(c.value);
                    got += c.value.length;
                    if (total)
                        $("progress").value = got / total;
                    return more();
                });
            }
            return more();
        }).then(function (b) { return new Uint8Array(b); });
    }

    function exists(FS, path) {
        return FS.analyzePath(path).exists;
    }

    // The browser's storage as the working folder's file system.  Emscripten's
    // fsync would store the whole folder at every call, twice for each file
    // KAZ writes, and says nothing when the storage refuses; the backend
    // stores it once per written file instead (be_filewritten), where a
    // refusal fails the write; kazStoring is set only around those calls.
    // Stores run one after another, each on the folder as it is when its
    // turn comes, so an answer awaited is never that of an earlier store;
    // the program's stores (be_filewritten) and the page's own go through
    // this one queue.  Only a heeded store loads the folder back when
    // refused: loading back after an unheeded one could take away a file
    // written since, whose own store would then find nothing new and report
    // it lasting.  The promise tells whether the storage took the folder.
    function queue(m) {
        function sync(load) {
            return new Promise(function (done) {
                m.kazStoring = true;
                m.FS.syncfs(load, function (err) { done(!err); });
                m.kazStoring = false;
            });
        }
        return function (heed) {
            if (m.kazNoStorage)
                return Promise.resolve(true);
            function store() {
                return sync(false).then(function (ok) {
                    return ok || !heed ? ok : sync(true).then(function () { return false; });
                }).then(function (ok) {
                    if (m.onFilesChanged)
                        m.onFilesChanged();
                    return ok;
                });
            }
            m.kazStored = (m.kazStored || Promise.resolve(true)).then(store);
            return m.kazStored;
        };
    }

    function lasting(idbfs, m) {
        var fs = Object.create(idbfs);
        fs.syncfs = function (mount, load, done) {
            if (load || m.kazStoring)
                return idbfs.syncfs(mount, load, done);
            done(null);
        };
        return fs;
    }

    // Runs before the program: the IWAD in place, the working folder
    // loaded from storage, with OBJECTS.DAT and a kaz.inf naming the IWAD
    // when there is none yet.
    function prepare(m, iwad) {
        var FS = m.FS;
        FS.mkdirTree(IWAD.substring(0, IWAD.lastIndexOf("/")));
        FS.writeFile(IWAD, iwad);
        FS.mkdir(WORK);
        FS.mount(lasting(FS.filesystems.IDBFS, m), {}, WORK);
        m.kazStore = queue(m);
        m.addRunDependency("storage");
        FS.syncfs(true, function (err) {
            if (err) {
                m.kazNoStorage = true;
                note("storagenote", "This browser keeps no storage for the page: saves last until it is closed.");
            }
            FS.writeFile(WORK + "/OBJECTS.DAT", FS.readFile("/usr/share/kaz/OBJECTS.DAT"));
            if (!exists(FS, WORK + "/kaz.inf"))
                FS.writeFile(WORK + "/kaz.inf", IWAD + "\n");
            if (!exists(FS, OWN))
                FS.mkdir(OWN);
            FS.chdir(WORK);
            m.removeRunDependency("storage");
        });
    }

    function ended(how) {
        var text = "KAZ has ended.";
        if (how instanceof Error || (how && how.name == "ExitStatus"))
            text = printed.join("\n") || String(how.message || how);
        note("endtext", text);
        $("ended").hidden = false;
    }

    function start(iwad) {
        note("status", "Starting KAZ…");
        createKaz({
            kazScreen: screen,
            print: function (t) { printed.push(t); },
            printErr: function (t) { console.warn(t); },
            preRun: [function (m) { prepare(m, iwad); }],
            onFilesChanged: listPwads,
            // The first picture is the level screen: a mark for the figures.
            onPicture: function () {
                if (!this.kazMarked)
                    performance.mark("kaz-level-screen");
                this.kazMarked = true;
            },
        }).then(function (m) {
            kaz = window.kazModule = m;
            listPwads();
            $("loading").hidden = true;
            screen.focus();
            m.ccall("main", "number", [], [], { async: true }).then(ended, ended);
        });
    }

    // The list is made again after every file KAZ writes, so each link
    // holds the file as it is now.
    var links = [];
    function listPwads() {
        var list = $("pwads"), FS = kaz.FS;
        links.forEach(function (url) { URL.revokeObjectURL(url); });
        links = [];
        list.textContent = "";
        var names = FS.readdir(WORK).filter(function (n) { return /^KAZ_.*\.(WAD|BAK)$/.test(n); });
        names.sort().forEach(function (name) {
            var data = FS.readFile(WORK + "/" + name), a = document.createElement("a");
            var li = document.createElement("li");
            a.textContent = name;
            a.download = name;
            a.href = URL.createObjectURL(new Blob([data], { type: "application/octet-stream" }));
            links.push(a.href);
            li.appendChild(a);
            li.appendChild(document.createTextNode(" (" + data.length + " bytes)"));
            list.appendChild(li);
        });
        $("nopwads").hidden = names.length > 0;
    }

    // Whether bytes hold a WAD whose directory and lumps lie inside it.
    function isWad(b) {
        if (b.length < 12)
            return false;
        var id = String.fromCharCode(b[0], b[1], b[2], b[3]);
        var d = new DataView(b.buffer, b.byteOffset, b.byteLength);
        var n = d.getInt32(4, true), dir = d.getInt32(8, true);
        if ((id != "IWAD" && id != "PWAD") || n < 0 || dir < 12 || dir + n * 16 > b.length)
            return false;
        for (var i = 0; i < n; i++) {
            var at = d.getInt32(dir + i * 16, true), size = d.getInt32(dir + i * 16 + 4, true);
            if (at < 0 || size < 0 || at + size > b.length)
                return false;
        }
        return true;
    }

    // A game WAD of the user's goes into the working folder, and its location
    // into the level screen's field.  One that is no WAD is not kept there,
    // so Enter shows the program's own error box.
    function openOwn(file) {
        if (!kaz)
            return;
        var name = file.name.replace(/[^A-Za-z0-9._-]/g, "_");
        name = name.substring(Math.max(0, name.length - (FIELD - OWN.length - 1)));
        var path = OWN + "/" + name;
        var text;
        file.arrayBuffer().then(function (buf) {
            var b = new Uint8Array(buf), FS = kaz.FS;
            if (exists(FS, path))
                FS.unlink(path);
            if (isWad(b)) {
                FS.writeFile(path, b);
                text = file.name + " is at " + path + ". Press Enter on a level to edit it.";
            } else {
                text = file.name + " is not a WAD file KAZ can read.";
            }
            return kaz.kazStore(false);
        }).then(function (ok) {
            var p = allocString(path);
            kaz._kaz_setlocation(p);
            kaz._free(p);
            note("ownwadnote", ok ? text : text + UNSTORED);
            screen.focus();
        });
    }

    function allocString(s) {
        var n = kaz.lengthBytesUTF8(s) + 1, p = kaz._malloc(n);
        kaz.stringToUTF8(s, p, n);
        return p;
    }

    function uploadPwad(file) {
        if (!kaz)
            return;
        if (!/^kaz_e[1-3]m[1-9]\.wad$/i.test(file.name)) {
            alert("KAZ reads PWADs named KAZ_E1M1.WAD to KAZ_E3M9.WAD; " + file.name + " is not one.");
            return;
        }
        note("pwadnote", "");
        file.arrayBuffer().then(function (buf) {
            kaz.FS.writeFile(WORK + "/" + file.name.toUpperCase(), new Uint8Array(buf));
            return kaz.kazStore(false);
        }).then(function (ok) {
            if (!ok)
                note("pwadnote", file.name.toUpperCase() + " is in the list." + UNSTORED);
            listPwads();
        });
    }

    $("ownwad").onchange = function () { if (this.files[0]) openOwn(this.files[0]); this.value = ""; };
    $("pwadupload").onchange = function () { if (this.files[0]) uploadPwad(this.files[0]); this.value = ""; };
    document.addEventListener("dragover", function (e) { e.preventDefault(); $("drop").classList.add("over"); });
    document.addEventListener("dragleave", function () { $("drop").classList.remove("over"); });
    document.addEventListener("drop", function (e) {
        e.preventDefault();
        $("drop").classList.remove("over");
        if (e.dataTransfer.files[0])
            openOwn(e.dataTransfer.files[0]);
    });
    screen.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    // Audio starts only after a gesture of the user.
    function audio() {
        if (!kaz || kaz.kazAudio)
            return;
        kaz.kazAudio = new AudioContext();
        kaz.kazAudio.suspend();
    }
    document.addEventListener("keydown", audio, true);
    document.addEventListener("mousedown", audio, true);
    $("restart").onclick = function () { location.reload(); };
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist();

    loadIwad().then(start, function (e) { note("status", "Could not load Freedoom's IWAD: " + e.message); });
})();
