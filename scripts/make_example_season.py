#!/usr/bin/env python3
# make_example_season.py - builds the example seasons of tervo (data/examples/*.sim)
#
# What it does: for each example season listed in SEASONS below it reads the real
# daily weather of one CSV file (columns date,rain,tmin,tmax; default directory
# data/weather of this repository, or the directory given as the first argument), reads
# the plant parameters of the chosen crop file in data/ (e.g. PatataPrecoce.txt),
# checks the inputs (temperatures within -10..45 C, soil field capacity and wilting
# point, method index, parameter ranges), cumulates the thermal sum of the crop
# from the first weather row exactly as tervo does,
#     (min(max(Tmax,Tb),Tceil) + max(Tmin,Tb))/2 - Tb   per day,
# prints the thermal sum reached and the days on which emergence, flowering and
# harvest are reached, and writes the simulation file in tervo's layout
# (Windows-1252, CR LF after every line) into data/examples/.
#
# Standard library only. Usage (from the repository root):
#     python3 scripts/make_example_season.py [weather_directory]
# The file is kept in pure ASCII; the non-ASCII bytes of the output (the degree
# sign and the accented "a") are written through escapes and encoded as cp1252.

import csv
import datetime
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_DIR = os.path.normpath(os.path.join(HERE, '..', 'data'))
OUT_DIR = os.path.join(DATA_DIR, 'examples')
DEFAULT_WEATHER_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'weather')

# Irrigation methods, same order as data/irrmet.txt (index written in the file).
METHODS = ['Rotolone', 'Pivot', 'Ranger/ala avanzante', 'Aspersione a bassa pressione',
           'Aspersione sovrachioma', 'Goccia', 'Goccia sub-superficiale', 'Manichetta forata',
           'Microirrigazione a spruzzo', 'Solchi', 'Scorrimento', 'Sommersione']

# Strategy parameters x1,y1 ... x6,y6: one pair per strategy.
#   1: give x % of the cumulated ETp deficit every y mm of deficit
#   2: the same on ETm          3: the same on ETr
#   4: give x mm every y days   5: keep the root zone between x % and y % of
#                                  the available water      6: no irrigation
DEFAULT_PAIRS = [(100, 25), (100, 25), (100, 25), (25, 7), (65, 95), (0, 0)]


def pairs_with(strategy, x, y):
    pairs = list(DEFAULT_PAIRS)
    pairs[strategy - 1] = (x, y)
    return pairs


SEASONS = [
    {
        # Early potato planted on 1 February in Tunis; sandy loam, hose-reel
        # sprinkler; 100 % of the ETp deficit every 20 mm of deficit.
        'out': 'patata_precoce_tunisi_1985.sim',
        'weather': 'tunis_1985_feb_jun.csv',
        'crop_file': 'PatataPrecoce.txt',
        'whole_cycle': True,
        'strategy': 1,
        'pairs': pairs_with(1, 100, 20),
        'phases': [(300, 50, 90), (750, 65, 95), (1300, 65, 95), (9999, 50, 85)],
        'fc': 24, 'wp': 10,
        'method': 3,
        'applied': {},
        'blocked': [],
    },
    {
        # Early potato planted on 20 January 1996 in Tunis, a wet spring
        # (468 mm); loam; drip tape; the root zone kept inside the band of
        # available water of each phase (per-phase scope). Irrigation is not
        # possible on Easter Sunday and Monday (7 and 8 April 1996).
        'out': 'patata_precoce_tunisi_1996.sim',
        'weather': 'tunis_1996_jan_jun.csv',
        'crop_file': 'PatataPrecoce.txt',
        'whole_cycle': False,
        'strategy': 5,
        'pairs': pairs_with(5, 65, 95),
        'phases': [(300, 50, 90), (750, 65, 95), (1300, 70, 95), (9999, 50, 85)],
        'fc': 32, 'wp': 15,
        'method': 7,
        'applied': {},
        'blocked': ['1996-04-07', '1996-04-08'],
    },
    {
        # Common potato planted on 28 April 2005 near Foggia; clay loam;
        # hose-reel sprinkler; 100 % of the ETm deficit every 25 mm. One
        # 25 mm watering given by the farmer during the dry emergence period.
        'out': 'patata_comune_foggia_2005.sim',
        'weather': 'foggia_trial_2005.csv',
        'crop_file': 'PatataComune.txt',
        'whole_cycle': True,
        'strategy': 2,
        'pairs': pairs_with(2, 100, 25),
        'phases': [(400, 50, 90), (1000, 65, 95), (1600, 65, 95), (9999, 50, 85)],
        'fc': 36, 'wp': 20,
        'method': 0,
        'applied': {'2005-05-10': 25},
        'blocked': [],
    },
    {
        # Late potato planted on 26 April 2012 near Foggia, a dry season
        # (62 mm); loam; drip; root zone kept between 65 % and 95 % of the
        # available water over the whole cycle.
        'out': 'patata_tardiva_foggia_2012.sim',
        'weather': 'foggia_trial_2012.csv',
        'crop_file': 'PatataTardiva.txt',
        'whole_cycle': True,
        'strategy': 5,
        'pairs': pairs_with(5, 65, 95),
        'phases': [(400, 50, 90), (1150, 65, 95), (1800, 65, 95), (9999, 50, 85)],
        'fc': 30, 'wp': 14,
        'method': 5,
        'applied': {},
        'blocked': [],
    },
    {
        # Processing tomato transplanted on 3 May 2017 near Foggia; clay loam;
        # drip tape; 25 mm every 4 days, plus the 30 mm transplanting watering.
        'out': 'pomodoro_foggia_2017.sim',
        'weather': 'foggia_trial_2017.csv',
        'crop_file': 'pomodoro.txt',
        'whole_cycle': True,
        'strategy': 4,
        'pairs': pairs_with(4, 25, 4),
        'phases': [(250, 50, 90), (600, 60, 95), (1000, 60, 95), (9999, 45, 85)],
        'fc': 38, 'wp': 22,
        'method': 7,
        'applied': {'2017-05-03': 30},
        'blocked': [],
    },
    {
        # Melon transplanted on 26 April 2012 near Foggia (dry season); loam;
        # drip; 100 % of the ETr (actual evapotranspiration) deficit every 20 mm.
        'out': 'melone_foggia_2012.sim',
        'weather': 'foggia_trial_2012.csv',
        'crop_file': 'melone.txt',
        'whole_cycle': True,
        'strategy': 3,
        'pairs': pairs_with(3, 100, 20),
        'phases': [(250, 50, 90), (500, 60, 95), (850, 60, 95), (9999, 45, 85)],
        'fc': 30, 'wp': 14,
        'method': 5,
        'applied': {},
        'blocked': [],
    },
]

DEPTH_HEADER = '***** max profondit\u00e0 di irrigazione metri 16/7/2000  metodo'


def number_text(value):
    """Plain decimal text of a 32-bit float: at most seven significant digits
    (rounded half to even), no exponent, no trailing zeros, "0" for zero."""
    f = struct.unpack('<f', struct.pack('<f', float(value)))[0]
    if f == 0:
        return '0'
    mantissa, exponent = ('%.6e' % f).split('e')
    exponent = int(exponent)
    negative = mantissa.startswith('-')
    digits = mantissa.lstrip('-').replace('.', '').rstrip('0') or '0'
    if exponent < 0:
        text = '0.' + '0' * (-exponent - 1) + digits
    elif len(digits) <= exponent + 1:
        text = digits + '0' * (exponent + 1 - len(digits))
    else:
        text = digits[:exponent + 1] + '.' + digits[exponent + 1:]
    return ('-' if negative else '') + text


def spaced(n):
    return ' %d ' % n


def read_crop(path):
    """Crop name and the nine plant parameters of a crop file."""
    with open(path, 'rb') as f:
        lines = f.read().decode('cp1252').split('\r\n')
    name = lines[0].strip()[1:-1]
    values = [float(line.split(',')[0]) for line in lines[1:10]]
    return name, values


def read_weather(path):
    rows = []
    with open(path, newline='') as f:
        for r in csv.DictReader(f):
            rows.append((datetime.date.fromisoformat(r['date']), float(r['rain']),
                         float(r['tmin']), float(r['tmax'])))
    return rows


def daily_gdd(tmin, tmax, tb, tceil):
    return (min(max(tmax, tb), tceil) + max(tmin, tb)) / 2.0 - tb


def check(season, rows, params):
    tb, tceil, g_em, g_fl, g_har, root, kcmax, crit, depth = params
    assert -1 <= tb <= 20 and 20 <= tceil <= 40, 'temperature cardinali'
    assert 10 <= g_em and 100 <= g_fl and 100 <= g_har and g_fl <= g_har
    assert 0.3 <= root <= 2 and 0.8 <= kcmax <= 1.25 and 10 <= crit <= 90
    assert 0.2 <= depth <= 1.5
    assert 10 <= season['fc'] <= 50 and 2 <= season['wp'] <= 30
    assert season['fc'] > season['wp']
    assert 0 <= season['method'] <= 11 and 1 <= season['strategy'] <= 6
    assert len(season['pairs']) == 6 and len(season['phases']) == 4
    assert season['phases'][-1][0] == 9999
    for i in range(1, len(rows)):
        assert rows[i][0] - rows[i - 1][0] == datetime.timedelta(days=1), 'giorni mancanti'
    for day, rain, tmin, tmax in rows:
        assert -10 <= tmin <= 45 and -10 <= tmax <= 45 and tmin <= tmax, day
        assert rain >= 0, day
    dates = {d.isoformat() for d, _, _, _ in rows}
    for d in list(season['applied']) + season['blocked']:
        assert d in dates, d


def build(season, weather_dir):
    crop_name, params = read_crop(os.path.join(DATA_DIR, season['crop_file']))
    rows = read_weather(os.path.join(weather_dir, season['weather']))
    check(season, rows, params)
    tb, tceil, g_em, g_fl, g_har = params[:5]

    # thermal sum from the first day of the season
    total, reached = 0.0, {}
    for i, (day, _, tmin, tmax) in enumerate(rows):
        total += daily_gdd(tmin, tmax, tb, tceil)
        for label, target in (('emergenza', g_em), ('fioritura', g_fl), ('raccolta', g_har)):
            if label not in reached and total >= target:
                reached[label] = (i + 1, day)

    n = len(rows)
    lines = [crop_name, rows[0][0].strftime('%d/%m/%Y'), spaced(n)]
    for _, rain, tmin, tmax in rows:
        lines.append('\t'.join(number_text(v) for v in (rain, tmin, tmax)))
    lines.append('********')
    lines.append('True' if season['whole_cycle'] else 'False')
    lines.append(spaced(season['strategy']))
    for x, y in season['pairs']:
        lines += [number_text(x), number_text(y)]
    for gdd_end, lo, hi in season['phases']:
        lines += [number_text(gdd_end), number_text(lo), number_text(hi)]
    lines.append('********')
    lines += [number_text(season['fc']), number_text(season['wp'])]
    lines.append('********')
    lines += [number_text(v) for v in params[:8]]
    lines.append('***** irrigazioni effettuate e non previste dal modello')
    for day, _, _, _ in rows:
        lines.append(number_text(season['applied'].get(day.isoformat(), 0)))
    lines.append(DEPTH_HEADER)
    lines.append(number_text(season.get('depth', params[8])))
    lines.append('***** giorni in cui non si puo irrigare = 1 ')
    for day, _, _, _ in rows:
        lines.append(spaced(1 if day.isoformat() in season['blocked'] else 0))
    lines.append('***** scelta metodo di irrigazione')
    lines.append(str(season['method']))

    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, season['out']), 'wb') as f:
        f.write(''.join(line + '\r\n' for line in lines).encode('cp1252'))

    rain = sum(r[1] for r in rows)
    print('%s: %s, %d giorni dal %s, pioggia %.1f mm, metodo %d (%s), strategia %d'
          % (season['out'], crop_name, n, rows[0][0].strftime('%d/%m/%Y'), rain,
             season['method'], METHODS[season['method']], season['strategy']))
    print('  somma termica raggiunta %.0f (base %g, massimo %g); richieste %g / %g / %g'
          % (total, tb, tceil, g_em, g_fl, g_har))
    for label in ('emergenza', 'fioritura', 'raccolta'):
        if label in reached:
            i, day = reached[label]
            print('  %-9s giorno %3d (%s)' % (label, i, day.strftime('%d/%m/%Y')))
        else:
            print('  %-9s non raggiunta (%.0f %% della somma)' % (label, 100 * total / g_har))
    if total < 0.95 * g_har:
        print('  ATTENZIONE: la somma termica alla raccolta non e\' raggiunta')
    return total >= 0.95 * g_har


def main():
    weather_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_WEATHER_DIR
    ok = all([build(season, weather_dir) for season in SEASONS])
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
