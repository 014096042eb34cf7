#!/usr/bin/env python3
"""Lays out the web stage's folder (served at /play/) from a build of the stage and a native
build's assets.

  package_web.py BUILD_DIR ASSETS_DIR OUT_DIR

What the game reads before its first frame goes into one pack (assets.pack, indexed by
assets.json): data files, sprite sheets converted to JSON, and of every picture only its
PNG header (the engine reads sizes only). The pictures and sounds themselves are copied
beside it and fetched by the browser when a scene first draws or plays them; each picture
also as lossless WebP (cwebp, Debian's webp): the same pixels in about half the bytes. The
index also names, of each picture that is mostly clear, the part that is not (dwebp reads it).
"""
import gzip
import json
import os
import plistlib
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PICTURES = (".png",)
SOUNDS = (".wav", ".mp3", ".ogg")
# The signature and the IHDR chunk: all the engine reads of a picture.
PNG_HEADER = 33


def pack_entry(path, name):
    if name.endswith(PICTURES):
        with open(path, "rb") as f:
            return f.read(PNG_HEADER)
    if name.endswith(SOUNDS):
        return b""
    with open(path, "rb") as f:
        data = f.read()
    if name.endswith(".plist"):
        # The web stage reads property lists as JSON (no XML parser in the browser build).
        return json.dumps(plistlib.loads(data), separators=(",", ":"), ensure_ascii=False).encode()
    return data


# Sent compressed to a browser that takes it: the server picks the ".br" (brotli, Debian's
# brotli) or ".gz" beside a file.
COMPRESSED = (".js", ".wasm", ".pack", ".json", ".html", ".wav")


def gzipped(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def brotlied(data):
    return subprocess.run(["brotli", "--best", "--stdout", "-"], input=data, stdout=subprocess.PIPE, check=True).stdout


def compress_beside(path):
    with open(path, "rb") as f:
        data = None
        for suffix, packer in ((".gz", gzipped), (".br", brotlied)):
            packed = path + suffix
            if os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                continue
            if data is None:
                data = f.read()
            small = packer(data)
            # Worth a decompression only where it saves a tenth.
            if len(small) < len(data) * 0.9:
                with open(packed + ".tmp", "wb") as out:
                    out.write(small)
                os.replace(packed + ".tmp", packed)
            elif os.path.exists(packed):
                os.remove(packed)


# What the start-up scene shows in its first frame, by language: whole pictures (None) and,
# of each sheet, the frames it draws. The page fetches these (of the set it shows) while the
# code still downloads; of a sheet, only a cut holding those frames comes first, the whole
# sheet after it.
FIRST_SCENE = {
    "en": {
        "bg_option.png": None,
        "popupA.png": None,
        "parts.png": ["ojicon.png", "coment2.png", "nyuryoku.png"],
        "parts2_en.png": ["popup_button_ok.png", "popup_button_ok_.png"],
        "parts4_en.png": ["menubar05_1.png"],
    },
    "ja": {
        "bg_option.png": None,
        "popupA.png": None,
        "parts.png": ["ojicon.png", "coment2.png", "nyuryoku.png"],
        "parts2.png": ["popup_button_ok.png", "popup_button_ok_.png"],
        "parts4.png": ["menubar05_1.png"],
    },
}
# A sheet's cut holds only those frames, stacked; the page puts each where it lies in the
# sheet, in a texture of the sheet's size, so the same texture coordinates hold. Its name
# beside the sheet's.
CUT_SUFFIX = ".first.webp"


def first_fetches():
    """What index.html fetches early, by language: file names inside the set's folder."""
    return {
        language: [name[: -len(".png")] + (".webp" if frames is None else CUT_SUFFIX) for name, frames in shown.items()]
        for language, shown in FIRST_SCENE.items()
    }


def webp_beside(png, webp):
    """Lossless, so the browser draws exactly the PNG's pixels; written whole or not at all."""
    if os.path.exists(webp) and os.path.getmtime(webp) >= os.path.getmtime(png):
        return
    # The slowest, smallest lossless setting: paid once per build, saved on every download.
    subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", png, "-o", webp + ".tmp"], check=True)
    os.replace(webp + ".tmp", webp)


def write_page(shell, target):
    """The page with the start-up scene's pictures named in it; rewritten only when it changes."""
    with open(shell, encoding="utf-8") as f:
        page = f.read().replace("/*FIRST_SCENE*/{}", json.dumps(first_fetches(), separators=(",", ":")))
    if os.path.exists(target):
        with open(target, encoding="utf-8") as f:
            if f.read() == page:
                return
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(target + ".tmp", target)


# A picture whose ink fills less than this share of it is drawn as its inked part only: a
# software WebGL shades every pixel of a quad, even the clear ones.
TRIM_BELOW = 0.9
# Texels kept clear around the ink: smoothing reads one beyond the texel it samples.
TRIM_MARGIN = 2


def read_pam(webp):
    """(width, height, depth, pixels) of a WebP, decoded by dwebp."""
    pam = subprocess.run(["dwebp", "-quiet", "-pam", webp, "-o", "-"], stdout=subprocess.PIPE, check=True).stdout
    end = pam.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    header = dict(line.split(b" ", 1) for line in pam[:end].split(b"\n")[1:-2])
    return int(header[b"WIDTH"]), int(header[b"HEIGHT"]), int(header[b"DEPTH"]), pam[end:]


def alpha_facts(webp):
    """(inked, opaque) of a picture, read from the WebP (exactly the PNG's pixels). inked:
    [x0, y0, x1, y1], the texels that are not fully clear, with a margin; None when that is
    most of it. opaque: every texel fully covers what is under it (drawn without blending)."""
    width, height, depth, pixels = read_pam(webp)
    if depth != 4:
        return None, True
    alpha = pixels[3::4]
    if alpha.count(b"\xff") == len(alpha):
        return None, True
    x0, y0, x1, y1 = width, height, 0, 0
    for y in range(height):
        row = alpha[y * width : (y + 1) * width]
        left = width - len(row.lstrip(b"\0"))
        if left == width:
            continue
        y0, y1 = min(y0, y), y + 1
        x0, x1 = min(x0, left), max(x1, len(row.rstrip(b"\0")))
    if x1 <= x0:
        x0, y0, x1, y1 = 0, 0, 0, 0
    else:
        x0, y0 = max(0, x0 - TRIM_MARGIN), max(0, y0 - TRIM_MARGIN)
        x1, y1 = min(width, x1 + TRIM_MARGIN), min(height, y1 + TRIM_MARGIN)
    if (x1 - x0) * (y1 - y0) >= TRIM_BELOW * width * height:
        return None, False
    return [x0, y0, x1, y1], False


def frame_parts(plist, frames):
    """[x0, y0, x1, y1] in texels of each named frame of a sheet (a rotated frame lies on its side)."""
    with open(plist, "rb") as f:
        known = plistlib.load(f)["frames"]
    parts = []
    for name in frames:
        if name not in known:
            sys.exit("web stage: %s has no frame %s (FIRST_SCENE in package_web.py)" % (plist, name))
        x, y, w, h = (int(float(v)) for v in known[name]["frame"].replace("{", "").replace("}", "").split(","))
        if known[name].get("rotated"):
            w, h = h, w
        parts.append([x, y, x + w, y + h])
    return parts


def png_size(png):
    """(width, height) from a PNG's header."""
    with open(png, "rb") as f:
        header = f.read(PNG_HEADER)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def cut_pieces(parts, width, height):
    """Where each part (with a margin, for smoothing at its edges) lies in the cut, stacked
    top to bottom: [y in the cut, width, height, x in the sheet, y in the sheet] each, and the
    cut's size."""
    pieces, top = [], 0
    for x0, y0, x1, y1 in parts:
        x0, y0 = max(0, x0 - TRIM_MARGIN), max(0, y0 - TRIM_MARGIN)
        x1, y1 = min(width, x1 + TRIM_MARGIN), min(height, y1 + TRIM_MARGIN)
        pieces.append([top, x1 - x0, y1 - y0, x0, y0])
        top += y1 - y0
    return pieces, (max(p[1] for p in pieces), top)


def write_cut(webp, pieces, size, cut):
    """The sheet's pieces stacked into one small picture; written whole or not at all."""
    # Made anew when the sheet or the list of frames (this file) changed.
    if os.path.exists(cut) and os.path.getmtime(cut) >= max(os.path.getmtime(webp), os.path.getmtime(__file__)):
        return
    width, _, depth, pixels = read_pam(webp)
    if depth != 4:
        sys.exit("web stage: %s has no alpha channel to cut" % webp)
    kept = bytearray(size[0] * size[1] * 4)
    for top, w, h, x, y in pieces:
        for row in range(h):
            source = ((y + row) * width + x) * 4
            target = (top + row) * size[0] * 4
            kept[target : target + w * 4] = pixels[source : source + w * 4]
    header = b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % size
    subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", "-o", cut + ".tmp", "--", "-"],
                   input=header + bytes(kept), check=True)
    os.replace(cut + ".tmp", cut)


def first_cuts(assets, out, pool):
    """Writes each start-up sheet's cut, in every set; {sheet's address: {size: the sheet's,
    parts: the frames it holds, pieces: where they lie in it}}."""
    cuts, jobs = {}, {}
    for shown in FIRST_SCENE.values():
        for name, frames in shown.items():
            if frames is None:
                continue
            for picture_set in sorted(os.listdir(os.path.join(out, "assets"))):
                sheet = os.path.join(out, "assets", picture_set, name)
                if not os.path.exists(sheet):
                    continue
                width, height = png_size(sheet)
                parts = frame_parts(os.path.join(assets, picture_set, name[: -len(".png")] + ".plist"), frames)
                pieces, size = cut_pieces(parts, width, height)
                cuts["assets/%s/%s" % (picture_set, name)] = {"size": [width, height], "parts": parts, "pieces": pieces}
                base = sheet[: -len(".png")]
                # A sheet both languages show is cut once.
                jobs[base] = (base + ".webp", pieces, size, base + CUT_SUFFIX)
    list(pool.map(lambda job: write_cut(*job), jobs.values()))
    return cuts


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    build, assets, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    for name in ("hogmire.js", "hogmire.wasm", "hogmire.worker.js"):
        shutil.copy2(os.path.join(build, name), os.path.join(out, name))
    write_page(os.path.join(os.path.dirname(__file__), "shell", "index.html"), os.path.join(out, "index.html"))

    index, chunks, offset, pictures = {}, [], 0, []
    for root, dirs, files in os.walk(assets):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, assets).replace(os.sep, "/")
            data = pack_entry(path, name)
            index["/assets/" + rel] = [offset, len(data)]
            chunks.append(data)
            offset += len(data)
            if name.endswith(PICTURES + SOUNDS):
                target = os.path.join(out, "assets", rel)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(path):
                    shutil.copy2(path, target)
                if name.endswith(PICTURES):
                    pictures.append((target, target[: -len(".png")] + ".webp", "assets/" + rel))
    # As many encoders as the build may run jobs.
    with ThreadPoolExecutor(max_workers=int(os.environ.get("HOG_WEB_JOBS") or os.cpu_count() or 2)) as pool:
        list(pool.map(lambda p: webp_beside(p[0], p[1]), pictures))
        facts = dict(zip((p[2] for p in pictures), pool.map(lambda p: alpha_facts(p[1]), pictures)))
        cuts = first_cuts(assets, out, pool)
    with open(os.path.join(out, "assets.pack"), "wb") as f:
        f.write(b"".join(chunks))
    with open(os.path.join(out, "assets.json"), "w") as f:
        inked = {name: fact[0] for name, fact in sorted(facts.items()) if fact[0] is not None}
        opaque = sorted(name for name, fact in facts.items() if fact[1])
        json.dump(
            {"files": index, "webp": sorted(p[2] for p in pictures), "inked": inked, "opaque": opaque, "cuts": cuts},
            f,
            separators=(",", ":"),
        )
    for root, _, files in os.walk(out):
        for name in files:
            if name.endswith(COMPRESSED):
                compress_beside(os.path.join(root, name))
    print("web stage: %d files, pack %d bytes, in %s" % (len(index), offset, out))


if __name__ == "__main__":
    main()
