"""The sample cars' exhausts: the factory exhaust and two exhaust kits per series, each a bundle
folder of section variants with its exhaust profile, and their sounds, synthesised here and encoded
to OGG Vorbis with oggenc. Called by generate.py once the kits are written. Standard library only.
"""

import json
import math
import pathlib
import random
import subprocess
import sys
import tempfile
import wave

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "car-generator"))
import body  # noqa: E402
import exhaust_parts  # noqa: E402
import generate_car  # noqa: E402

RATE = 22050
# The engines' firing: (idle rpm, cylinders firing per turn) of each style.
ENGINES = {"V8": (800, 4), "L6": (900, 3)}


def _bundle(code, style):
    return "exhaust-%s-%s" % (code.lower(), style)


def _samples(code, engine, valve):
    """A start, idle, a run up and a pass by: a firing pulse train through a resonance; an open
    valve is louder and rougher."""
    idle, per_turn = ENGINES[engine]
    brightness = {"Exhaust_Original": 0.25, "Exhaust_Valve": 0.5, "Exhaust_Titan": 0.7}[code]
    loud = 0.9 if valve == 1 else 0.55 if valve == 2 else 0.7
    rng = random.Random("%s-%s-%d" % (code, engine, valve))
    out, phase, low = [], 0.0, 0.0
    for n in range(int(RATE * exhaust_parts.SOUND_SECONDS)):
        t = n / RATE
        rpm = idle if t < 1.5 else idle + (t - 1.5) / 1.5 * 4000 if t < 3 else 5000 - (t - 3) * 800
        phase += rpm / 60 * per_turn / RATE
        pulse = math.exp(-(phase % 1.0) * 6) * (1 + 0.15 * rng.random())
        low += (pulse - low) * brightness
        envelope = min(1.0, t * 3) * (1.0 if t < 4.5 else max(0.2, 1 - (t - 4.5) / 1.5))
        out.append(max(-1.0, min(1.0, (low - 0.3) * loud * envelope)))
    return out


def _ogg(samples):
    with tempfile.TemporaryDirectory() as folder:
        wav = pathlib.Path(folder) / "sound.wav"
        with wave.open(str(wav), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(int(s * 32000).to_bytes(2, "little", signed=True) for s in samples))
        subprocess.run(["oggenc", "-Q", "-q", "2", "-o", str(wav.with_suffix(".ogg")), str(wav)], check=True)
        return wav.with_suffix(".ogg").read_bytes()


def _update(file, change):
    data = json.loads(file.read_text(encoding="utf-8"))
    change(data)
    file.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def _kit(kit_id, code, style):
    name, _, sections, _ = exhaust_parts.EXHAUSTS[code]
    sounds = [{"Title": exhaust_parts.sound_name(c, engine, valve), "Type": 5, "Thumb": "",
               "Content": "{server}assets/sounds/%s.ogg" % exhaust_parts.sound_name(c, engine, valve)}
              for c, engine, valve in exhaust_parts.sounds() if c == code]
    items = [] if code == "Exhaust_Original" else [
        {"Id": kit_id * 10 + n, "Name": part, "Material": "", "MatCode": part, "Thumb": "", "Price": 0, "Details": [],
         "Partials": [{"Id": 0, "Name": variant, "Code": variant, "Thumb": "", "PartialId": part, "Details": []}
                      for variant in sections[part]]}
        for n, part in enumerate(exhaust_parts.SECTIONS) if part in sections]
    return {"Id": kit_id, "Name": name, "Code": code, "Thumb": "", "Pictures": [], "Brand": "",
            "Bundle": "bundles/%s.bundle" % _bundle(code, style),
            "Details": [{"Title": "", "Type": 1, "Thumb": "", "Content": name + "：不锈钢管路，声浪可调。"}] + sounds,
            "KitItems": items}


def add(out, series_styles):
    """series_styles(styles): (series id, body style) of every car series."""
    series_styles = series_styles(generate_car.STYLES)
    sources = out / "bundle-sources"
    for style in sorted({style for _, style in series_styles}):
        for code in exhaust_parts.EXHAUSTS:
            folder = sources / _bundle(code, style)
            exhaust_parts.write_exhaust(lambda path, data, f=folder: generate_car.put(f, path, data),
                                        generate_car.node, generate_car.MeshBuilder, body.STYLES_DATA[style], code)
    for code, engine, valve in exhaust_parts.sounds():
        file = out / "assets" / "sounds" / ("%s.ogg" % exhaust_parts.sound_name(code, engine, valve))
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(_ogg(_samples(code, engine, valve)))
    for series_id, style in series_styles:
        exhausts = [_kit(series_id * 10 + 6 + n, code, style) for n, code in enumerate(exhaust_parts.EXHAUSTS)]
        for path in ("Api/CarTypeResource/GetContent", "Api/CarTypeResource/GetResource"):
            _update(out / "api" / ("%s/%d.json" % (path, series_id)),
                    lambda content: content.update(CarKits=content["CarKits"] + exhausts))
