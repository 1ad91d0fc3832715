#!/usr/bin/env python3
# Run by the build: python3 tools/make_emoticons.py OUTDIR [--sheet FILE]
"""Draws the 42 built-in emoticons of the emoticon page as looping GIF89a pictures, 56x56,
writes them to OUTDIR as emoticon01.gif ... emoticon42.gif, and drawn again at twice the size
(112x112, for displays at 150 % scale and more) as emoticon01@2x.gif ..., with emoticons.rc,
the resource script fragment that embeds them, and with --sheet a PNG contact sheet (first
frames, 3x).

Every picture shares one outline ink and one palette; faces are round and yellow, hands are
the face's yellow, objects take the accents. Frames last 70 or 80 ms; the smile's open-eyed
frame lasts 160 ms, so its blink reads as a blink. Deterministic: the same bytes every run.
"""

import math
import sys
from pathlib import Path

from emoticon_canvas import (Arc, Box, Canvas, Circle, Curve, Ellipse, EncodeGif, EncodePng,
                             Heart, Line, Polygon, Star, kSize)

kInk = (0x4A, 0x2C, 0x1E)
kFace = (0xFF, 0xD2, 0x4C)
kFaceShade = (0xF6, 0xB3, 0x2B)
kCheek = (0xFF, 0x8F, 0x8F)
kRed = (0xE8, 0x3F, 0x3A)
kRedDark = (0xB8, 0x24, 0x24)
kPink = (0xFF, 0x6F, 0x91)
kBlue = (0x3C, 0x8D, 0xE0)
kSky = (0x8E, 0xD0, 0xFF)
kGreen = (0x3F, 0xB0, 0x5E)
kLeaf = (0x5C, 0xB8, 0x4A)
kWhite = (0xFF, 0xFF, 0xFF)
kCream = (0xFF, 0xF4, 0xE0)
kBrown = (0x9B, 0x5B, 0x34)
kCoffee = (0x6B, 0x3E, 0x26)
kGold = (0xFF, 0xC1, 0x2E)
kPurple = (0x9A, 0x6B, 0xE0)
kGrey = (0xB8, 0xC2, 0xCF)
kOrange = (0xFF, 0x9A, 0x3C)
kBackground = (0xFA, 0xFB, 0xFD)

# The face: centre and radius.
FX, FY, FR = 28, 30, 21


# Pixels per grid unit of the pictures being drawn: main() draws each picture at 1 and at 2.
drawingScale = 1


def Frames(count, draw):
    """`count` frames; draw(canvas, t) with t from 0 up to (not including) 1."""
    out = []
    for i in range(count):
        c = Canvas(drawingScale)
        draw(c, i / count)
        out.append(c.Flattened(kBackground))
    return out


def Wave(t, periods=1.0):
    return math.sin(2 * math.pi * t * periods)


# ---- face parts ----------------------------------------------------------------------------

def Face(c, dx=0.0, dy=0.0):
    c.Outlined(Circle(FX + dx, FY + dy, FR), kFace, kInk, 1.8)
    # a soft shade low on the face gives it volume
    c.Fill((Circle(FX + dx, FY + dy, FR - 1.8) - Circle(FX + dx - 2, FY + dy - 3, FR - 2.5)), kFaceShade, 0.55)


def Eyes(c, dx=0.0, dy=0.0, open_=1.0, gap=7.5, y=-4.0, r=2.6):
    for side in (-1, 1):
        x = FX + dx + side * gap
        if open_ > 0.25:
            c.Fill(Ellipse(x, FY + dy + y, r * 0.85, r * 1.25 * open_), kInk)
            c.Fill(Circle(x + 0.8, FY + dy + y - 1.0 * open_, 0.75), kWhite)
        else:
            c.Fill(Line([(x - 2.8, FY + dy + y), (x + 2.8, FY + dy + y)], 1.6), kInk)


def HappyEyes(c, dx=0.0, dy=0.0, y=-4.0, gap=7.5):
    for side in (-1, 1):
        x = FX + dx + side * gap
        c.Fill(Arc(x, FY + dy + y + 1.5, 3.2, 200, 340, 1.7), kInk)


def Smile(c, dx=0.0, dy=0.0, w=8.0, depth=5.0, y=5.0):
    c.Fill(Curve((FX + dx - w, FY + dy + y), (FX + dx, FY + dy + y + depth * 2), (FX + dx + w, FY + dy + y), 1.8), kInk)


def OpenMouth(c, dx=0.0, dy=0.0, w=9.0, h=8.0, y=4.0):
    mouth = Ellipse(FX + dx, FY + dy + y, w, h) - Box(FX + dx - w - 1, FY + dy + y - h - 1, FX + dx + w + 1, FY + dy + y)
    c.Fill(mouth, kInk)
    c.Fill(mouth.Grown(-1.2) & Circle(FX + dx, FY + dy + y + h + 2.5, w * 0.75), kRed)


def Cheeks(c, dx=0.0, dy=0.0, opacity=0.6, y=3.0):
    for side in (-1, 1):
        c.Fill(Ellipse(FX + dx + side * 13, FY + dy + y, 3.4, 2.2), kCheek, opacity)


def Brows(c, dx, dy, tilt, y=-10.0, gap=7.5):
    """tilt > 0: the inner ends up (worried); < 0: inner ends down (cross)."""
    for side in (-1, 1):
        x = FX + dx + side * gap
        c.Fill(Line([(x - side * 3.2, FY + dy + y - tilt), (x + side * 3.2, FY + dy + y + tilt)], 1.6), kInk)


def Hand(c, x, y, s=1.0, turn=0.0):
    """A round fist-like hand (the palm and three finger bumps), for clapping and holding."""
    palm = Ellipse(x, y, 5.5 * s, 6.5 * s)
    shape = palm
    for k in (-1, 0, 1):
        shape = shape | Circle(x + k * 3.4 * s, y - 5.8 * s, 2.3 * s)
    if turn:
        shape = shape.Turned(turn, x, y)
    c.Outlined(shape, kFace, kInk, 1.5)


def Sparkle(c, x, y, s, colour=kGold):
    c.Fill(Star(x, y, s, s * 0.32, 4), colour)


# ---- the pictures ----------------------------------------------------------------------------

def Smiling():
    # Blinks once per loop: the open face stays 160 ms, then the eyes close and open again.
    def draw(c, t):
        i = round(t * 4)
        Face(c)
        Eyes(c, open_=[1.0, 0.5, 0.1, 0.5][i])
        Cheeks(c, opacity=0.45)
        Smile(c)
    return Frames(4, draw), [160, 70, 70, 70]


def Laughing():
    def draw(c, t):
        dy = -1.5 * abs(Wave(t, 2))
        Face(c, dy=dy)
        HappyEyes(c, dy=dy)
        OpenMouth(c, dy=dy, h=8 + 1.5 * abs(Wave(t, 2)))
        Cheeks(c, dy=dy, opacity=0.7)
    return Frames(8, draw), [70] * 8


def Winking():
    def draw(c, t):
        i = round(t * 6) % 6
        closed = [1, 1, 0.4, 0, 0, 0.4][i]
        Face(c)
        c.Fill(Ellipse(FX - 7.5, FY - 4, 2.2, 3.2), kInk)
        c.Fill(Circle(FX - 6.7, FY - 5, 0.75), kWhite)
        if closed > 0.7:
            c.Fill(Arc(FX + 7.5, FY - 2.5, 3.2, 200, 340, 1.8), kInk)
        else:
            c.Fill(Ellipse(FX + 7.5, FY - 4, 2.2, 3.2 * (1 - closed)), kInk)
        Cheeks(c, opacity=0.5)
        c.Fill(Curve((FX - 8, FY + 6), (FX + 1, FY + 14), (FX + 9, FY + 4), 1.8), kInk)
        if closed > 0.7:
            Sparkle(c, FX + 18, FY - 16, 4.0)
    return Frames(6, draw), [80] * 6


def Thinking():
    def draw(c, t):
        Face(c)
        # eyes look up and aside
        for side in (-1, 1):
            c.Fill(Ellipse(FX + side * 7.5 + 1.5, FY - 5.5, 2.2, 3.0), kInk)
        c.Fill(Line([(FX - 11, FY - 12), (FX - 4, FY - 13)], 1.6), kInk)
        c.Fill(Line([(FX + 5, FY - 11.5), (FX + 11, FY - 10)], 1.6), kInk)
        c.Fill(Line([(FX - 4, FY + 8), (FX + 5, FY + 6.5)], 1.8), kInk)
        # a hand at the chin
        fist = Box(FX - 15, FY + 13, FX - 1, FY + 24, 4.5)
        finger = Box(FX - 5, FY + 6, FX - 0.5, FY + 17, 2.2)
        c.Outlined(fist | finger, kFace, kInk, 1.5)
        c.Fill(Line([(FX - 13, FY + 17.5), (FX - 6, FY + 17.5)], 1.2), kInk)
        # thought dots appear one by one
        n = int(t * 4)
        for k in range(min(n, 3)):
            c.Outlined(Circle(40 + k * 5, 8 - k * 2.0, 1.6 + k * 0.5), kWhite, kInk, 1.1)
    return Frames(8, draw), [80] * 8


def Surprised():
    def draw(c, t):
        k = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        Face(c)
        for side in (-1, 1):
            c.Outlined(Circle(FX + side * 7.5, FY - 4, 3.6 + 0.6 * k), kWhite, kInk, 1.4)
            c.Fill(Circle(FX + side * 7.5, FY - 4, 1.5), kInk)
        Brows(c, 0, -1.5 * k, 0, y=-12)
        c.Outlined(Ellipse(FX, FY + 8, 3.2 + k, 4 + 1.5 * k), kRedDark, kInk, 1.5)
    return Frames(8, draw), [70] * 8


def Sorry():
    def draw(c, t):
        Face(c)
        Brows(c, 0, 0, 1.6, y=-10)
        Eyes(c, r=2.2)
        c.Fill(Curve((FX - 6, FY + 9), (FX, FY + 5), (FX + 6, FY + 9), 1.8), kInk)
        # a sweat drop slides down the temple
        y = FY - 14 + 9 * t
        c.Outlined(Circle(FX + 16, y + 2, 2.8) | Polygon([(FX + 13.4, y + 1.4), (FX + 18.6, y + 1.4), (FX + 16, y - 4)]),
                   kSky, kBlue, 1.0)
    return Frames(8, draw), [80] * 8


def Bowing():
    # A small figure bows with folded hands and straightens again; the upper body turns about
    # the waist (28, 42).
    def draw(c, t):
        a = 35 * max(0.0, math.sin(math.pi * t))
        c.Outlined(Box(19, 34, 37, 55, 6), kBlue, kInk, 1.6)
        c.Outlined(Box(20, 28, 36, 42, 5).Turned(a, 28, 42), kBlue, kInk, 1.6)
        c.Outlined(Circle(28, 17, 11).Turned(a, 28, 42), kFace, kInk, 1.6)
        face = Arc(22, 18.2, 2.4, 20, 160, 1.5) | Arc(34, 18.2, 2.4, 20, 160, 1.5)
        c.Fill(face.Turned(a, 28, 42), kInk)
        c.Fill(Ellipse(28, 23, 2.4, 1.2).Turned(a, 28, 42), kInk)
        c.Outlined(Circle(28, 44, 4.2), kFace, kInk, 1.4)
    return Frames(8, draw), [80] * 8


def ThankYou():
    def draw(c, t):
        Face(c, dy=-2)
        HappyEyes(c, dy=-2)
        Cheeks(c, dy=-2, opacity=0.7)
        Smile(c, dy=-2, w=6, depth=3, y=4)
        # palms pressed together in front
        hands = Polygon([(22, 56), (26, 38), (28, 34), (30, 38), (34, 56)])
        c.Outlined(hands, kFace, kInk, 1.5)
        c.Fill(Line([(28, 36), (28, 54)], 1.2), kInk)
        # little hearts rise
        for k in range(2):
            p = (t + k * 0.5) % 1.0
            c.Fill(Heart(8 + 40 * k, 22 - 16 * p, 3.2), kPink, 1.0 - p * 0.6)
    return Frames(10, draw), [80] * 10


def Blushing():
    def draw(c, t):
        k = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        Face(c)
        HappyEyes(c)
        Cheeks(c, opacity=0.35 + 0.6 * k, y=3.5)
        c.Fill(Curve((FX - 4, FY + 8), (FX, FY + 11), (FX + 4, FY + 8), 1.6), kInk)
        for side in (-1, 1):
            for j in range(3):
                x = FX + side * 13 - 2.2 + j * 2.2
                c.Fill(Line([(x + 0.8, FY + 1.5), (x - 0.8, FY + 5)], 0.9), kRedDark, 0.4 + 0.5 * k)
    return Frames(8, draw), [80] * 8


def Crying():
    def draw(c, t):
        Face(c)
        Brows(c, 0, 0, 1.8, y=-10)
        for side in (-1, 1):
            c.Fill(Arc(FX + side * 7.5, FY - 5, 3.0, 20, 160, 1.6), kInk)
        c.Fill(Curve((FX - 6, FY + 11), (FX, FY + 5), (FX + 6, FY + 11), 1.8), kInk)
        for side in (-1, 1):
            stream = Box(FX + side * 7.5 - 2, FY - 2, FX + side * 7.5 + 2, FY + 20, 2)
            c.Fill(stream, kSky, 0.85)
            for j in range(2):
                y = FY + ((t + j * 0.5) % 1.0) * 22
                c.Outlined(Circle(FX + side * 7.5, y, 2.2), kSky, kBlue, 0.9)
    return Frames(8, draw), [70] * 8


def Awkward():
    def draw(c, t):
        Face(c)
        Eyes(c, r=2.3)
        c.Fill(Line([(FX - 6, FY + 8), (FX - 2, FY + 7), (FX + 2, FY + 8.5), (FX + 6, FY + 7)], 1.6), kInk)
        y = FY - 18 + 30 * t
        drop = Circle(FX - 17, y + 2, 3) | Polygon([(FX - 19.8, y + 1.2), (FX - 14.2, y + 1.2), (FX - 17, y - 5)])
        c.Outlined(drop, kSky, kBlue, 1.0)
        c.Fill(Line([(FX + 10, FY - 13), (FX + 14, FY - 17)], 1.4), kInk)
    return Frames(8, draw), [70] * 8


def Giggling():
    def draw(c, t):
        dx = 1.2 * Wave(t, 2)
        Face(c, dx=dx)
        HappyEyes(c, dx=dx)
        Cheeks(c, dx=dx, opacity=0.6)
        Hand(c, FX + dx + 1, FY + 13, 1.05, -10)
        for k in range(2):
            p = (t * 2 + k * 0.5) % 1.0
            c.Fill(Line([(44 + 2 * p, 12 - 4 * p), (47 + 2 * p, 8 - 4 * p)], 1.4), kInk, 1 - p)
    return Frames(8, draw), [70] * 8


def Cool():
    def draw(c, t):
        Face(c)
        Smile(c, w=6, depth=2.5, dx=2, y=7)
        # on, lifted off, and slid down again
        drop = [1.0, 1.0, 1.0, 0.55, 0.0, 0.35, 0.7, 1.0][round(t * 8) % 8]
        y = FY - 22 + 18 * drop
        glasses = (Box(FX - 15, y - 4, FX - 1, y + 4, 3) | Box(FX + 1, y - 4, FX + 15, y + 4, 3)
                   | Box(FX - 3, y - 3, FX + 3, y - 1))
        c.Fill(glasses, (0x22, 0x22, 0x2E))
        c.Fill(Line([(FX - 12, y - 1.5), (FX - 9, y - 3)], 1.2), kWhite, 0.8)
        c.Fill(Line([(FX + 4, y - 1.5), (FX + 7, y - 3)], 1.2), kWhite, 0.8)
        if round(t * 8) % 8 in (1, 7):
            Sparkle(c, FX + 15, y - 6, 4.0)
    return Frames(8, draw), [80] * 8


def HeartEyes():
    def draw(c, t):
        k = 1.0 + 0.18 * math.sin(2 * math.pi * t * 2)
        Face(c)
        for side in (-1, 1):
            c.Outlined(Heart(FX + side * 8, FY - 4, 4.2 * k), kRed, kRedDark, 1.0)
        OpenMouth(c, w=7, h=5, y=6)
    return Frames(8, draw), [70] * 8


def Kiss():
    def draw(c, t):
        Face(c)
        Eyes(c, open_=1.0)
        c.Fill(Line([(FX + 4.5, FY - 4), (FX + 10.5, FY - 4)], 1.6), kInk)  # one eye closed
        c.Fill(Curve((FX - 1, FY + 4), (FX + 5, FY + 7), (FX - 1, FY + 9), 1.7), kInk)
        c.Fill(Curve((FX - 1, FY + 9), (FX + 5, FY + 11), (FX - 1, FY + 14), 1.7), kInk)
        Cheeks(c, opacity=0.55)
        p = t
        c.Outlined(Heart(FX + 10 + 14 * p, FY + 6 - 24 * p, 2.5 + 3 * p), kRed, kRedDark, 1.0)
    return Frames(8, draw), [80] * 8


def Sleepy():
    def draw(c, t):
        Face(c)
        for side in (-1, 1):
            c.Fill(Arc(FX + side * 7.5, FY - 5.5, 3.2, 30, 150, 1.7), kInk)
        c.Outlined(Ellipse(FX, FY + 9, 2.5, 2.5 + 0.8 * Wave(t)), kRedDark, kInk, 1.3)
        for k in range(3):
            p = (t + k / 3) % 1.0
            s = 2.5 + 2.5 * p
            x, y = 40 + 10 * p, 20 - 16 * p
            c.Fill(Line([(x - s, y - s), (x + s, y - s), (x - s, y + s), (x + s, y + s)], 1.4), kBlue, 1 - 0.7 * p)
    return Frames(9, draw), [80] * 9


def Question():
    def draw(c, t):
        Face(c, dx=-3, dy=3)
        Eyes(c, dx=-3, dy=3, r=2.3)
        Brows(c, -3, 3, -1.0, y=-11)
        c.Fill(Line([(FX - 8, FY + 12), (FX + 2, FY + 11)], 1.7), kInk)
        dy = -3 * abs(Wave(t))
        q = Arc(44, 11 + dy, 5.2, 190, 400, 2.8) | Line([(44 + 5.2 * math.cos(math.radians(400)), 11 + dy + 5.2 * math.sin(math.radians(400))), (44, 18 + dy), (44, 20 + dy)], 2.8)
        c.Fill(q.Grown(1.2), kInk)
        c.Fill(q, kBlue)
        c.Outlined(Circle(44, 25.5 + dy, 1.9), kBlue, kInk, 1.0)
    return Frames(8, draw), [80] * 8


def ThumbsUp():
    def draw(c, t):
        dy = -3 * abs(Wave(t))
        thumb = Box(20, 8 + dy, 30, 30 + dy, 5)
        fist = Box(14, 24 + dy, 42, 50 + dy, 6)
        cuff = Box(8, 26 + dy, 16, 50 + dy, 2)
        c.Outlined(cuff, kBlue, kInk, 1.6)
        c.Outlined(fist | thumb, kFace, kInk, 1.7)
        for k in range(3):
            c.Fill(Line([(30, 32 + dy + 6 * k), (40, 32 + dy + 6 * k)], 1.4), kInk)
        if abs(Wave(t)) > 0.8:
            Sparkle(c, 44, 14 + dy, 4.5)
            Sparkle(c, 10, 14 + dy, 2.8)
    return Frames(8, draw), [80] * 8


def OkHand():
    def draw(c, t):
        k = 1.0 + 0.06 * Wave(t, 2)
        palm = Box(17, 28, 39, 52, 7)
        fingers = Box(24, 6, 30, 32, 3) | Box(30.5, 8, 36.5, 32, 3) | Box(37, 12, 43, 34, 3)
        ring = Circle(18, 28, 7.5)
        hand = (palm | fingers | ring).Scaled(k, 28, 34)
        c.Outlined(hand, kFace, kInk, 1.7)
        c.Fill(Circle(18, 28, 3.6).Scaled(k, 28, 34), kBackground)
        c.Fill(Circle(18, 28, 3.6).Grown(0.9).Scaled(k, 28, 34) - Circle(18, 28, 3.6).Scaled(k, 28, 34), kInk)
        for x in (30.2, 36.7):
            c.Fill(Line([(x, 24), (x, 31)], 1.3).Scaled(k, 28, 34), kInk)
        if Wave(t, 2) > 0.5:
            c.Fill(Star(47, 10, 5, 2), kGold)
    return Frames(8, draw), [70] * 8


def Clapping():
    def draw(c, t):
        gap = 4 + 6 * abs(Wave(t, 1))
        for side in (-1, 1):
            x = 28 + side * gap
            palm = Ellipse(x + side * 5, 32, 7, 12).Turned(side * 18, x + side * 5, 32)
            thumb = Ellipse(x + side * 11, 36, 2.8, 5).Turned(side * -25, x + side * 11, 36)
            c.Outlined(thumb, kFace, kInk, 1.3)
            c.Outlined(palm, kFace, kInk, 1.6)
            for k in (-1, 1):
                c.Fill(Line([(x + side * 5 + k * 2.5, 22), (x + side * 5 + k * 2.5, 27)], 1.1).Turned(side * 18, x + side * 5, 32), kInk)
        if gap < 5:
            for a in (-150, -120, -60, -30):
                r = math.radians(a)
                c.Fill(Line([(28 + 14 * math.cos(r), 24 + 14 * math.sin(r)), (28 + 19 * math.cos(r), 24 + 19 * math.sin(r))], 1.6), kOrange)
    return Frames(6, draw), [70] * 6


def Waving():
    def draw(c, t):
        a = 22 * Wave(t)
        arm = Box(25, 34, 33, 56, 3)
        hand = (Box(17, 14, 39, 38, 8) | Box(17, 4, 22, 20, 2.5) | Box(22.5, 2, 27.5, 18, 2.5)
                | Box(28, 3, 33, 18, 2.5) | Box(33.5, 7, 38.5, 21, 2.5)
                | Box(8, 19, 20, 25, 3).Turned(-30, 18, 24))
        c.Outlined((arm | hand).Turned(a, 29, 52), kFace, kInk, 1.6)
        c.Outlined(Box(22, 46, 36, 56, 2).Turned(a, 29, 52), kBlue, kInk, 1.5)
        side = 1 if a > 0 else -1
        for k in range(2):
            c.Fill(Arc(29, 52, 36 + 4 * k, -90 + side * 35, -90 + side * 50, 1.4), kOrange, 0.4 + 0.6 * abs(Wave(t)))
    return Frames(10, draw), [70] * 10


def Handshake():
    def draw(c, t):
        dy = 3 * Wave(t)
        c.Outlined(Box(0, 24 + dy, 12, 40 + dy, 2), kBlue, kInk, 1.5)
        c.Outlined(Box(44, 24 + dy, 56, 40 + dy, 2), kGreen, kInk, 1.5)
        right = Box(28, 22 + dy, 45, 38 + dy, 6)
        c.Outlined(right, kFace, kInk, 1.5)
        left = Box(11, 24 + dy, 36, 40 + dy, 7)
        c.Outlined(left, kFace, kInk, 1.5)
        for k in range(3):
            c.Fill(Line([(24 + 4 * k, 33 + dy), (27 + 4 * k, 39 + dy)], 1.2), kInk)
        c.Outlined(Box(18, 19 + dy, 30, 26 + dy, 3.5), kFace, kInk, 1.4)  # the thumb over the top
        if abs(dy) < 1:
            Sparkle(c, 28, 9, 4)
    return Frames(8, draw), [80] * 8


def Victory():
    def draw(c, t):
        a = 8 * Wave(t)
        hand = (Box(15, 28, 41, 52, 7) | Box(17, 5, 24, 32, 3.5).Turned(-12, 20, 30)
                | Box(28, 5, 35, 32, 3.5).Turned(12, 32, 30))
        c.Outlined(hand.Turned(a, 28, 50), kFace, kInk, 1.7)
        c.Outlined(Box(12, 30, 26, 40, 5).Turned(a, 28, 50), kFace, kInk, 1.4)
        for k in range(2):
            c.Fill(Line([(27, 39 + 5 * k), (39, 39 + 5 * k)], 1.3).Turned(a, 28, 50), kInk)
        if round(t * 8) % 4 < 2:
            Sparkle(c, 46, 12, 4)
    return Frames(8, draw), [80] * 8


def BeatingHeart():
    def draw(c, t):
        k = [1.0, 1.15, 1.0, 1.1, 1.0, 0.97, 0.97, 0.97][round(t * 8) % 8]
        h = Heart(28, 28, 18 * k)
        c.Outlined(h, kRed, kRedDark, 1.8)
        c.Fill(Ellipse(19, 20, 4 * k, 2.5 * k).Turned(-35, 19, 20), kWhite, 0.75)
    return Frames(8, draw), [80] * 8


def Flowers():
    def draw(c, t):
        a = 6 * Wave(t)
        c.Fill(Curve((28, 54), (27, 42), (28, 30), 2.4).Turned(a * 0.5, 28, 54), kGreen)
        leaf = Ellipse(22, 44, 6, 2.8).Turned(-30, 22, 44)
        c.Outlined(leaf.Turned(a * 0.5, 28, 54), kLeaf, kGreen, 1.0)
        c.Outlined(Ellipse(34, 40, 6, 2.8).Turned(30, 34, 40).Turned(a * 0.5, 28, 54), kLeaf, kGreen, 1.0)
        for i in range(6):
            r = math.radians(i * 60 + a * 2)
            petal = Ellipse(28 + 8 * math.cos(r), 20 + 8 * math.sin(r), 6.5, 5)
            c.Outlined(petal.Turned(a, 28, 54), kPink, kRedDark, 1.2)
        c.Outlined(Circle(28, 20, 5).Turned(a, 28, 54), kGold, kOrange, 1.2)
        for k in range(2):
            p = (t + k * 0.5) % 1.0
            c.Fill(Ellipse(10 + 36 * k + 4 * Wave(p), 6 + 40 * p, 2.2, 1.4).Turned(40 * k, 10, 6), kPink, 1 - p)
    return Frames(10, draw), [80] * 10


def Gift():
    def draw(c, t):
        lift = 6 * max(0.0, math.sin(math.pi * min(1.0, t * 1.5)))
        c.Outlined(Box(10, 26, 46, 52, 2), kRed, kInk, 1.6)
        c.Fill(Box(25, 27, 31, 51), kGold)
        lid = Box(7, 18 - lift, 49, 27 - lift, 2)
        c.Outlined(lid, kRed, kInk, 1.6)
        c.Fill(Box(25, 19 - lift, 31, 26 - lift), kGold)
        for side in (-1, 1):
            loop = Ellipse(28 + side * 6, 13 - lift, 6, 4).Turned(side * 20, 28 + side * 6, 13 - lift)
            c.Outlined(loop, kGold, kOrange, 1.3)
        c.Outlined(Circle(28, 15 - lift, 2.6), kGold, kOrange, 1.1)
        if lift > 3:
            for x, s in ((12, 3), (44, 4), (28, 2.5)):
                Sparkle(c, x, 10 - lift + (4 if x != 28 else -2), s)
    return Frames(8, draw), [80] * 8


def Coffee():
    def draw(c, t):
        cup = Box(10, 26, 38, 48, 7) | Box(10, 26, 38, 34)
        c.Outlined(Arc(39, 35, 6, -80, 80, 4.6), kWhite, kInk)
        c.Fill(Arc(39, 35, 6, -80, 80, 4.6), kInk)
        c.Fill(Arc(39, 35, 6, -80, 80, 1.6), kCream)
        c.Outlined(cup, kCream, kInk, 1.6)
        c.Fill(Box(11.5, 27.5, 36.5, 31), kCoffee)
        c.Outlined(Ellipse(26, 51.5, 20, 3.2), kWhite, kInk, 1.4)
        c.Fill(Heart(24, 40, 3.5), kBrown)
        for k in range(3):
            x = 16 + 8 * k
            phase = t + k / 3
            pts = [(x + 2.5 * math.sin(2 * math.pi * (phase + j / 6)), 22 - j * 3) for j in range(5)]
            c.Fill(Line(pts, 1.6), kGrey, 0.9)
    return Frames(8, draw), [80] * 8


# Characters as strokes on a 10x10 grid, for the clock's "请稍等" and the stamp's "收到".
kGlyphs = {
    "请": [[(1.2, 0.8), (2.2, 1.8)], [(0.6, 3.6), (1.8, 3.6), (1.8, 8.4), (3.0, 7.2)],
          [(3.8, 1.2), (9.4, 1.2)], [(4.4, 2.6), (8.8, 2.6)], [(3.6, 4.0), (9.6, 4.0)], [(6.6, 0.2), (6.6, 4.0)],
          [(4.6, 9.8), (4.6, 5.2), (8.6, 5.2), (8.6, 9.6), (7.6, 9.6)], [(4.6, 6.8), (8.6, 6.8)], [(4.6, 8.3), (8.6, 8.3)]],
    "稍": [[(3.2, 0.6), (0.6, 1.6)], [(0.4, 3.2), (3.8, 3.2)], [(2.2, 1.4), (2.2, 9.8)], [(2.2, 4.2), (0.4, 7.4)], [(2.4, 4.4), (3.8, 6.0)],
          [(6.8, 0.2), (6.8, 3.0)], [(5.0, 1.0), (5.6, 2.6)], [(8.8, 0.8), (8.0, 2.6)],
          [(5.0, 9.8), (5.0, 3.8), (9.0, 3.8), (9.0, 9.6), (8.0, 9.6)], [(5.0, 5.8), (9.0, 5.8)], [(5.0, 7.6), (9.0, 7.6)]],
    "等": [[(2.2, 0.2), (1.0, 2.0)], [(1.6, 1.0), (4.2, 1.0)], [(2.6, 1.0), (3.2, 2.2)],
          [(6.6, 0.2), (5.4, 2.0)], [(6.0, 1.0), (9.2, 1.0)], [(7.2, 1.0), (7.8, 2.2)],
          [(2.0, 3.6), (8.0, 3.6)], [(5.0, 2.6), (5.0, 5.0)], [(0.6, 5.0), (9.4, 5.0)],
          [(0.8, 6.8), (9.2, 6.8)], [(7.0, 5.6), (7.0, 9.6), (5.8, 9.6)], [(3.0, 8.0), (4.0, 9.0)]],
    "收": [[(0.8, 1.6), (0.8, 6.8), (3.4, 5.6)], [(3.6, 0.4), (3.6, 9.8)],
          [(6.0, 0.2), (4.8, 3.6)], [(5.4, 2.2), (9.4, 2.2)], [(8.4, 2.2), (7.4, 6.0), (4.6, 9.6)], [(5.8, 4.8), (9.6, 9.6)]],
    "到": [[(0.4, 0.8), (5.6, 0.8)], [(3.2, 0.8), (1.0, 4.0), (5.2, 3.6)], [(3.8, 2.6), (5.0, 4.2)],
          [(0.8, 6.2), (5.2, 6.2)], [(3.0, 4.4), (3.0, 9.0)], [(0.2, 9.2), (5.8, 8.6)],
          [(7.2, 1.6), (7.2, 7.2)], [(9.2, 0.2), (9.2, 9.6), (8.0, 9.0)]],
}


def Glyph(char, x, y, size, width):
    shape = None
    for stroke in kGlyphs[char]:
        line = Line([(x + px * size / 10, y + py * size / 10) for px, py in stroke], width)
        shape = line if shape is None else shape | line
    return shape


def WaitClock():
    def draw(c, t):
        c.Outlined(Circle(28, 20, 16.5), kWhite, kInk, 2.0)
        c.Fill(Circle(28, 20, 14.5) - Circle(28, 20, 13.2), kBlue, 0.35)
        for i in range(12):
            a = math.radians(i * 30)
            r0 = 11.5 if i % 3 == 0 else 12.5
            c.Fill(Line([(28 + r0 * math.cos(a), 20 + r0 * math.sin(a)), (28 + 13.6 * math.cos(a), 20 + 13.6 * math.sin(a))],
                        1.4 if i % 3 == 0 else 0.9), kInk)
        minute = math.radians(-90 + 360 * t)
        hour = math.radians(-90 + 30 * t + 120)
        c.Fill(Line([(28, 20), (28 + 7 * math.cos(hour), 20 + 7 * math.sin(hour))], 2.2), kInk)
        c.Fill(Line([(28, 20), (28 + 11 * math.cos(minute), 20 + 11 * math.sin(minute))], 1.5), kBlue)
        c.Fill(Circle(28, 20, 1.8), kRed)
        # the banner: "请稍等"
        c.Outlined(Box(1, 38, 55, 55, 4), kBlue, (0x2A, 0x5F, 0xA8), 1.2)
        for i, ch in enumerate("请稍等"):
            c.Fill(Glyph(ch, 4.5 + i * 16.5, 40.3, 13.2, 1.45), kWhite)
    return Frames(12, draw), [80] * 12


def ReceivedStamp():
    # The stamp comes down, presses, and lifts off a red "收到" seal.
    def draw(c, t):
        i = (round(t * 10) + 8) % 10
        pressed = i >= 4
        seal = Circle(28, 36, 17) - Circle(28, 36, 15.2)
        if pressed:
            fade = 1.0 if i < 9 else 0.5
            c.Fill(seal, kRed, fade)
            c.Fill(Circle(28, 36, 13) - Circle(28, 36, 12.2), kRed, fade * 0.8)
            c.Fill(Glyph("收", 13.5, 29, 13.5, 2.0), kRed, fade)
            c.Fill(Glyph("到", 29, 29, 13.5, 2.0), kRed, fade)
        height = [-40, -28, -14, -4, 0, -6, -20, -36, -60, -60][i]
        if height > -45:
            y = 33 + height
            c.Outlined(Box(22, y, 34, y + 14, 3), kBrown, kInk, 1.5)
            c.Outlined(Circle(28, y, 6), kBrown, kInk, 1.5)
            c.Outlined(Box(12, y + 13, 44, y + 19, 1.5), kRedDark, kInk, 1.5)
        if i == 4:
            for a in (180, 200, 340, 360):
                r = math.radians(a)
                c.Fill(Line([(28 + 20 * math.cos(r), 24 + 6 * math.sin(r)), (28 + 25 * math.cos(r), 24 + 7.5 * math.sin(r))], 1.4), kInk)
    return Frames(10, draw), [80] * 10


def Sun():
    def draw(c, t):
        for i in range(8):
            a = math.radians(i * 45 + t * 45)
            ray = Polygon([(28 + 17 * math.cos(a - 0.22), 28 + 17 * math.sin(a - 0.22)),
                           (28 + 26 * math.cos(a), 28 + 26 * math.sin(a)),
                           (28 + 17 * math.cos(a + 0.22), 28 + 17 * math.sin(a + 0.22))])
            c.Outlined(ray, kOrange, kInk, 1.2)
        c.Outlined(Circle(28, 28, 15), kGold, kInk, 1.7)
        HappyEyesAt(c, 28, 27, 5)
        c.Fill(Curve((22, 31), (28, 37), (34, 31), 1.6), kInk)
        c.Fill(Ellipse(19, 31, 2.4, 1.5), kCheek, 0.7)
        c.Fill(Ellipse(37, 31, 2.4, 1.5), kCheek, 0.7)
    return Frames(8, draw), [80] * 8


def HappyEyesAt(c, x, y, gap):
    for side in (-1, 1):
        c.Fill(Arc(x + side * gap, y + 1.5, 2.6, 200, 340, 1.6), kInk)


def MoonAndStars():
    def draw(c, t):
        moon = Circle(26, 30, 18) - Circle(36, 23, 15)
        c.Outlined(moon, kGold, kInk, 1.7)
        c.Fill(Arc(15, 31, 2.4, 20, 160, 1.4), kInk)
        c.Fill(Ellipse(17, 38, 2.2, 1.4), kCheek, 0.7)
        for k, (x, y, s) in enumerate(((42, 12, 5.5), (48, 34, 4), (34, 46, 3.5))):
            twinkle = 0.55 + 0.45 * math.sin(2 * math.pi * (t + k / 3))
            c.Fill(Star(x, y, s * twinkle + 1, (s * twinkle + 1) * 0.42), kGold)
    return Frames(9, draw), [80] * 9


def Cake():
    def draw(c, t):
        c.Outlined(Box(8, 30, 48, 52, 4), kCream, kInk, 1.6)
        c.Fill(Box(9.6, 38, 46.4, 42), kPink)
        cream = Box(8, 27, 48, 33, 3)
        for x in range(12, 48, 8):
            cream = cream | Circle(x, 33, 3.2)
        c.Outlined(cream, kWhite, kInk, 1.3)
        c.Fill(Circle(18, 45, 1.5), kRed)
        c.Fill(Circle(28, 47, 1.5), kRed)
        c.Fill(Circle(38, 45, 1.5), kRed)
        c.Outlined(Box(25.5, 14, 30.5, 28, 1), kSky, kInk, 1.2)
        c.Fill(Line([(26, 18), (30, 16)], 0.9), kBlue)
        c.Fill(Line([(26, 23), (30, 21)], 0.9), kBlue)
        sway = 1.4 * Wave(t, 2)
        h = 1.0 + 0.15 * Wave(t, 3)
        flame = Ellipse(28 + sway * 0.4, 9, 3.0, 4.5 * h) | Polygon([(25.4 + sway * 0.4, 8), (30.6 + sway * 0.4, 8), (28 + sway, 9 - 8 * h)])
        c.Fill(flame, kOrange)
        c.Fill(Ellipse(28 + sway * 0.3, 10, 1.4, 2.2), kGold)
    return Frames(8, draw), [70] * 8


def CheckMark():
    # A green badge draws its check mark, holds it, and starts again.
    def draw(c, t):
        c.Outlined(Circle(28, 28, 23), kGreen, (0x2A, 0x84, 0x45), 1.8)
        p = min(1.0, ((t + 0.6) % 1.0) * 1.8)
        a, b, e = (16, 29), (25, 38), (41, 19)
        if p > 0:
            if p < 0.35:
                q = p / 0.35
                pts = [a, (a[0] + (b[0] - a[0]) * q, a[1] + (b[1] - a[1]) * q)]
            else:
                q = (p - 0.35) / 0.65
                pts = [a, b, (b[0] + (e[0] - b[0]) * q, b[1] + (e[1] - b[1]) * q)]
            c.Fill(Line(pts, 5.0), kWhite)
    return Frames(10, draw), [70] * 10


def Phone():
    def draw(c, t):
        ringing = t < 0.6
        a = 12 * Wave(t, 4) if ringing else 0
        handset = (Box(10, 14, 20, 26, 4) | Box(36, 14, 46, 26, 4) | Box(14, 10, 42, 20, 6))
        base = Box(12, 28, 44, 50, 6) | Polygon([(18, 24), (38, 24), (44, 32), (12, 32)])
        c.Outlined(base.Turned(a * 0.4, 28, 50), kRed, kRedDark, 1.6)
        c.Outlined(Circle(28, 38, 6).Turned(a * 0.4, 28, 50), kWhite, kRedDark, 1.3)
        c.Outlined(handset.Turned(a, 28, 20), kRed, kRedDark, 1.6)
        if ringing:
            for side in (-1, 1):
                for k in range(2):
                    c.Fill(Arc(28, 24, 24 + 4 * k, -90 + side * 50, -90 + side * 70, 1.6), kOrange)
    return Frames(10, draw), [70] * 10


def LightBulb():
    def draw(c, t):
        glow = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        c.Fill(Circle(28, 22, 20 + 2 * glow), kGold, 0.12 + 0.2 * glow)
        bulb = Circle(28, 22, 14) | Polygon([(20, 30), (36, 30), (33, 40), (23, 40)])
        lit = tuple(int(a + (b - a) * glow) for a, b in zip((0xFF, 0xF0, 0xB0), kGold))
        c.Outlined(bulb, lit, kInk, 1.7)
        c.Fill(Line([(24, 33), (26, 22), (28, 27), (30, 22), (32, 33)], 1.2), kOrange)
        c.Outlined(Box(22, 40, 34, 50, 2.5), kGrey, kInk, 1.5)
        c.Fill(Line([(22.5, 43.5), (33.5, 43.5)], 1.1), kInk)
        c.Fill(Line([(22.5, 46.5), (33.5, 46.5)], 1.1), kInk)
        c.Fill(Ellipse(22, 16, 2.4, 4).Turned(30, 22, 16), kWhite, 0.8)
        if glow > 0.5:
            for a in (-150, -110, -70, -30, 180, 0):
                r = math.radians(a)
                c.Fill(Line([(28 + 18 * math.cos(r), 22 + 18 * math.sin(r)), (28 + 23 * math.cos(r), 22 + 23 * math.sin(r))], 1.6), kOrange)
    return Frames(8, draw), [80] * 8


def PartyPopper():
    def draw(c, t):
        cone = Polygon([(6, 52), (17, 22), (36, 41)])
        c.Outlined(cone, kPurple, kInk, 1.6)
        c.Fill(Line([(11, 39), (22, 47)], 1.6), kGold)
        c.Fill(Line([(14, 30), (29, 42)], 1.6), kGold)
        colours = [kRed, kBlue, kGreen, kGold, kPink, kOrange]
        for k in range(9):
            a = math.radians(-80 + k * 10)
            p = (t + (k % 3) * 0.12) % 1.0
            r = 6 + 30 * p
            x, y = 27 + r * math.cos(a) * 1.1, 31 + r * math.sin(a) + 10 * p * p
            piece = Box(x - 2, y - 1, x + 2, y + 1, 0.5).Turned(k * 40 + p * 360, x, y)
            c.Fill(piece, colours[k % 6], 1 - 0.5 * p)
        Sparkle(c, 44, 10, 3 + 2 * abs(Wave(t, 2)))
    return Frames(10, draw), [70] * 10


def Hug():
    def draw(c, t):
        k = 1.0 + 0.05 * Wave(t, 2)
        Face(c, dy=-3)
        HappyEyes(c, dy=-3)
        Cheeks(c, dy=-3, opacity=0.7)
        Smile(c, dy=-3, w=5, depth=3)
        for side in (-1, 1):
            x = 28 + side * 13 * k
            Hand(c, x, 40, 1.0, side * -30)
        c.Outlined(Heart(28, 44, 5.5 * k), kRed, kRedDark, 1.1)
    return Frames(8, draw), [80] * 8


def Hello():
    # A face that waves a hand beside it: "hi!"
    def draw(c, t):
        Face(c, dx=-5, dy=3)
        Eyes(c, dx=-5, dy=3)
        Cheeks(c, dx=-5, dy=3, opacity=0.45)
        OpenMouth(c, dx=-5, dy=3, w=6, h=5, y=6)
        a = 20 * Wave(t)
        hand = (Box(40, 18, 52, 30, 5) | Box(40, 9, 43.5, 20, 1.7) | Box(44, 8, 47.5, 20, 1.7)
                | Box(48, 10, 51.5, 21, 1.7) | Box(36, 19, 43, 23, 2).Turned(-35, 41, 22))
        c.Outlined(hand.Turned(a, 46, 32), kFace, kInk, 1.4)
    return Frames(10, draw), [70] * 10


def OkText():
    # A speech bubble with "OK" that pops.
    def draw(c, t):
        k = [0.8, 1.08, 1.0, 1.0, 1.0, 1.0, 1.0, 0.95][round(t * 8) % 8]
        bubble = Box(4, 8, 52, 42, 10) | Polygon([(14, 38), (26, 38), (12, 52)])
        c.Outlined(bubble.Scaled(k, 28, 28), kBlue, (0x2A, 0x5F, 0xA8), 1.8)
        o = Ellipse(19, 25, 6.5, 8.5) - Ellipse(19, 25, 3.3, 5.3)
        kk = Line([(32, 16), (32, 34)], 3.6) | Line([(43, 16), (33, 26), (43, 34)], 3.6)
        c.Fill((o | kk).Scaled(k, 28, 28), kWhite)
    return Frames(8, draw), [80] * 8


def Mail():
    # An envelope opens and a heart rises out of it.
    def draw(c, t):
        p = min(1.0, t * 2)
        body = Box(6, 22, 50, 52, 3)
        c.Outlined(body, kWhite, kInk, 1.6)
        flapY = 37 - 30 * p
        if p > 0.3:
            rise = max(0.0, (t - 0.3) / 0.7)
            c.Outlined(Heart(28, 32 - 18 * rise, 7), kRed, kRedDark, 1.2)
            c.Outlined(body & Box(6, 34, 50, 52), kWhite, kInk, 1.6)
        c.Fill(Line([(6.8, 51), (28, 36), (49.2, 51)], 1.4), kInk)
        flap = Polygon([(6.5, 22.5), (49.5, 22.5), (28, flapY)])
        c.Outlined(flap, kSky, kInk, 1.5)
    return Frames(10, draw), [80] * 10


def Rose():
    def draw(c, t):
        a = 5 * Wave(t)
        c.Fill(Curve((28, 55), (30, 44), (28, 30), 2.2).Turned(a, 28, 55), kGreen)
        c.Outlined(Ellipse(35, 44, 6, 2.6).Turned(-25, 35, 44).Turned(a, 28, 55), kLeaf, kGreen, 1.0)
        head = Circle(28, 20, 12).Turned(a, 28, 55)
        c.Outlined(head, kRed, kRedDark, 1.6)
        for r, s, e in ((8, 200, 470), (4.5, 60, 330)):
            c.Fill(Arc(28, 20, r, s + 40 * t, e + 40 * t, 1.4).Turned(a, 28, 55), kRedDark)
        for side in (-1, 1):
            c.Outlined(Ellipse(28 + side * 9, 28, 5, 3).Turned(side * 30, 28 + side * 9, 28).Turned(a, 28, 55), kLeaf, kGreen, 1.0)
    return Frames(8, draw), [80] * 8


def Hundred():
    # "100" with two underlines: full marks.
    def draw(c, t):
        k = 1.0 + 0.1 * abs(Wave(t))
        digits = (Line([(9, 14), (13, 11), (13, 32)], 3.2) | (Ellipse(25, 22, 6, 10) - Ellipse(25, 22, 2.6, 6.6))
                  | (Ellipse(41, 22, 6, 10) - Ellipse(41, 22, 2.6, 6.6)))
        digits = digits.Turned(-8, 28, 28).Scaled(k, 28, 28)
        c.Fill(digits, kRed)
        c.Fill(Curve((6, 40), (28, 36), (50, 38), 3.0).Scaled(k, 28, 28), kRed)
        c.Fill(Curve((10, 47), (28, 43), (46, 45), 3.0).Scaled(k, 28, 28), kRed)
    return Frames(6, draw), [80] * 6


kPictures = [
    Smiling, Laughing, Winking, Thinking, Surprised, Sorry,
    Bowing, ThankYou, Blushing, Crying, Awkward, Giggling,
    Cool, LightBulb, HeartEyes, Kiss, Sleepy, PartyPopper,
    Question, Phone, Hello, Hug, ThumbsUp, OkHand,
    Clapping, Waving, Handshake, Victory, Mail, OkText,
    BeatingHeart, Flowers, Rose, Gift, Coffee, Cake,
    WaitClock, ReceivedStamp, CheckMark, Hundred, Sun, MoonAndStars,
]
assert len(kPictures) == 42


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    out = Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    sheet = argv[argv.index("--sheet") + 1] if "--sheet" in argv else None
    only = [int(n) for n in argv[argv.index("--only") + 1].split(",")] if "--only" in argv else None
    firsts = []
    global drawingScale
    rc = ["// Written by tools/make_emoticons.py: the built-in emoticons, resource 100 + n, and",
          "// each at twice the size, resource 200 + n."]
    for n, picture in enumerate(kPictures, start=1):
        if only and n not in only:
            continue
        for scale, suffix, first in ((1, "", 100), (2, "@2x", 200)):
            drawingScale = scale
            frames, delays = picture()
            assert 2 <= len(frames) <= 42 and len(frames) == len(delays), picture.__name__
            name = "emoticon%02d%s.gif" % (n, suffix)
            (out / name).write_bytes(EncodeGif(frames, delays, kSize * scale))
            rc.append('%d RCDATA "%s"' % (first + n, name))
            if scale == 1:
                firsts.append(frames[0])
    if not only:
        (out / "emoticons.rc").write_text("\n".join(rc) + "\n")
    if sheet:
        WriteSheet(Path(sheet), firsts)
    return 0


def WriteSheet(path, firsts, scale=3, columns=6, gap=6):
    cell = kSize * scale
    rowsOfCells = (len(firsts) + columns - 1) // columns
    width = columns * cell + (columns + 1) * gap
    height = rowsOfCells * cell + (rowsOfCells + 1) * gap
    canvas = [[0xE4, 0xE8, 0xEE] * width for _ in range(height)]
    for i, frame in enumerate(firsts):
        ox = gap + (i % columns) * (cell + gap)
        oy = gap + (i // columns) * (cell + gap)
        for y in range(cell):
            row = canvas[oy + y]
            for x in range(cell):
                p = frame[(y // scale) * kSize + x // scale] or kBackground
                row[(ox + x) * 3:(ox + x) * 3 + 3] = p
    path.write_bytes(EncodePng(width, height, canvas))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
