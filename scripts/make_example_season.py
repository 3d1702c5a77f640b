#!/usr/bin/env python3
# make_example_season.py - builds the example seasons of tervo (data/examples/*.sim)
#
# What it does: for each example season listed in SEASONS below it reads the real
# daily weather of one CSV file (columns date,rain,tmin,tmax; default directory
# data/weather of this repository, or the directory given as the first argument), reads
# the plant parameters of the chosen crop file in data/ (e.g. PatataPrecoce.txt),
# checks the inputs (temperatures within -10..45 C, soil field capacity and wilting
# point, method index, parameter ranges), keeps only the measured days of the weather
# (see LAST_MEASURED_DAY), cumulates the thermal sum of the crop from the first
# weather row exactly as tervo does,
#     (min(max(Tmax,Tb),Tceil) + max(Tmin,Tb))/2 - Tb   per day,
# and ends the season on the day the thermal sum reaches the crop's harvest sum, or
# on the last measured day when the weather ends before harvest (see season_end).
# It prints the days on which emergence, flowering and harvest are reached, the
# thermal sum at the end and why the season stops there, and writes the simulation
# file in tervo's layout (Windows-1252, CR LF after every line) into data/examples/.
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


# Last measured day of each weather file whose series goes on with filled days.
# The three Foggia series end with days copied from earlier ones, not measured:
#     2005-08-05 .. 08-14 repeat 2005-07-26 .. 08-04 (10 days)
#     2012-08-03 .. 08-13 repeat 2012-07-23 .. 08-02 (11 days)
#     2017-08-04 .. 08-11 repeat 2017-07-27 .. 08-03 (8 days)
# The example seasons never go past the day given here; measured_rows makes sure
# that the days after it are exactly the tail that repeats earlier days and that
# no repeated tail is left before it (nor in the files not listed here, which are
# measured to the end).
# A few runs of identical consecutive days inside the series look filled as well
# (one day repeated: 2005-07-29 .. 08-01; 2012-05-31 .. 06-03 and 2012-06-22 ..
# 06-24). They lie before the cut, have no measured values to replace them and
# stay in the seasons as given.
LAST_MEASURED_DAY = {
    'foggia_trial_2005.csv': '2005-08-04',
    'foggia_trial_2012.csv': '2012-08-02',
    'foggia_trial_2017.csv': '2017-08-03',
}

# Shortest tail taken as a copy of earlier days (one or two days can match
# earlier ones by chance: dry days with the same rounded temperatures).
MIN_REPEATED_TAIL = 3

# Every season starts on the first weather row (planting, sowing or transplanting)
# and ends on the first of
#   - the harvest day: the day the crop's thermal sum reaches its harvest sum
#     (that day included), 'stops_at': 'harvest';
#   - the last measured day of the weather, when the weather ends before the
#     crop reaches its harvest sum, 'stops_at': 'weather'.
# Each season says which one it expects, so that a change of a crop file or of
# the weather that moves the end is reported instead of passing unnoticed.
SEASONS = [
    {
        # Early potato planted on 1 February in Tunis; sandy loam, hose-reel
        # sprinkler; 100 % of the ETp deficit every 20 mm of deficit. Ends at
        # harvest, 25 May 1985 (the weather goes on to 15 June).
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
        'stops_at': 'harvest',
    },
    {
        # Early potato planted on 20 January 1996 in Tunis, a wet spring
        # (439 mm up to harvest); loam; drip tape; the root zone kept inside the
        # band of available water of each phase (per-phase scope). Irrigation is
        # not possible on Easter Sunday and Monday (7 and 8 April 1996). Ends at
        # harvest, 16 May 1996 (the weather goes on to 30 June).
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
        'stops_at': 'harvest',
    },
    {
        # Common potato planted on 28 April 2005 near Foggia; clay loam;
        # hose-reel sprinkler; 100 % of the ETm deficit every 25 mm. One
        # 25 mm watering given by the farmer during the dry emergence period.
        # Ends at harvest, 30 July 2005, before the last measured day (4 August);
        # its last two days belong to the run of identical days 29 July ..
        # 1 August (see LAST_MEASURED_DAY).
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
        'stops_at': 'harvest',
    },
    {
        # Late potato planted on 26 April 2012 near Foggia, a dry season
        # (43 mm); loam; drip; root zone kept between 65 % and 95 % of the
        # available water over the whole cycle. Ends before harvest, on the last
        # measured day, 2 August 2012: the measured weather stops there, with
        # the crop at about 92 % of its harvest sum (maturing tubers); the days
        # after it in the weather file are copies of earlier days.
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
        'stops_at': 'weather',
    },
    {
        # Processing tomato transplanted on 3 May 2017 near Foggia; clay loam;
        # drip tape; 25 mm every 4 days, plus the 30 mm transplanting watering.
        # Ends before harvest, on the last measured day, 3 August 2017: the
        # measured weather stops there, with the crop at about 95 % of its
        # harvest sum (ripening fruit); the days after it in the weather file
        # are copies of earlier days.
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
        'stops_at': 'weather',
    },
    {
        # Melon transplanted on 26 April 2012 near Foggia (dry season); loam;
        # drip; 100 % of the ETr (actual evapotranspiration) deficit every 20 mm.
        # Ends at harvest, 24 July 2012, before the last measured day (2 August).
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
        'stops_at': 'harvest',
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


def repeated_tail_start(rows):
    """Index of the first day of the longest tail of rows (at least
    MIN_REPEATED_TAIL days) whose rain, tmin and tmax repeat, day for day, an
    earlier stretch of the same series that ends before the tail begins; None
    when the series has no such tail."""
    values = [r[1:] for r in rows]
    n = len(values)
    for length in range(n // 2, MIN_REPEATED_TAIL - 1, -1):
        tail = values[n - length:]
        for first in range(0, n - 2 * length + 1):
            if values[first:first + length] == tail:
                return n - length
    return None


def measured_rows(weather_file, rows):
    """The rows of a weather file up to its last measured day (the whole file
    when it is measured to the end), after checking that LAST_MEASURED_DAY
    agrees with the series: the days after the last measured one are exactly
    the repeated tail found by repeated_tail_start, and the measured days do
    not end with a repeated tail."""
    last = LAST_MEASURED_DAY.get(weather_file)
    if last is None:
        kept = rows
    else:
        kept = [r for r in rows if r[0].isoformat() <= last]
        assert kept and kept[-1][0].isoformat() == last, (weather_file, last)
        start = repeated_tail_start(rows)
        assert start == len(kept), \
            (weather_file, 'i giorni ripetuti non iniziano il giorno dopo il %s' % last)
    assert repeated_tail_start(kept) is None, \
        (weather_file, 'gli ultimi giorni misurati ripetono giorni precedenti')
    return kept


def thermal_days(rows, tb, tceil):
    """Thermal sum cumulated from the first row, one value per row."""
    sums, total = [], 0.0
    for _, _, tmin, tmax in rows:
        total += daily_gdd(tmin, tmax, tb, tceil)
        sums.append(total)
    return sums


def season_end(sums, g_har):
    """Number of days of the season and why it stops: up to the harvest day
    (the first day whose thermal sum reaches g_har, included) or, when the
    harvest sum is not reached, up to the last measured day."""
    for i, total in enumerate(sums):
        if total >= g_har:
            return i + 1, 'harvest'
    return len(sums), 'weather'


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
    assert season['stops_at'] in ('harvest', 'weather')
    for i in range(1, len(rows)):
        assert rows[i][0] - rows[i - 1][0] == datetime.timedelta(days=1), 'giorni mancanti'
    for day, rain, tmin, tmax in rows:
        assert -10 <= tmin <= 45 and -10 <= tmax <= 45 and tmin <= tmax, day
        assert rain >= 0, day


def build(season, weather_dir):
    crop_name, params = read_crop(os.path.join(DATA_DIR, season['crop_file']))
    all_rows = read_weather(os.path.join(weather_dir, season['weather']))
    check(season, all_rows, params)
    tb, tceil, g_em, g_fl, g_har = params[:5]

    # measured days only, then up to harvest (or to the last measured day)
    measured = measured_rows(season['weather'], all_rows)
    sums = thermal_days(measured, tb, tceil)
    n, stops_at = season_end(sums, g_har)
    assert stops_at == season['stops_at'], \
        (season['out'], 'fine stagione attesa %s, trovata %s' % (season['stops_at'], stops_at))
    rows, total = measured[:n], sums[n - 1]

    # the waterings and blocked days of the season fall inside it
    dates = {d.isoformat() for d, _, _, _ in rows}
    for d in list(season['applied']) + season['blocked']:
        assert d in dates, (season['out'], d)

    reached = {}
    for i, (day, _, _, _) in enumerate(rows):
        for label, target in (('emergenza', g_em), ('fioritura', g_fl), ('raccolta', g_har)):
            if label not in reached and sums[i] >= target:
                reached[label] = (i + 1, day)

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
    print('%s: %s, %d giorni dal %s al %s, pioggia %.1f mm, metodo %d (%s), strategia %d'
          % (season['out'], crop_name, n, rows[0][0].strftime('%d/%m/%Y'),
             rows[-1][0].strftime('%d/%m/%Y'), rain, season['method'],
             METHODS[season['method']], season['strategy']))
    print('  somma termica a fine stagione %.0f (base %g, massimo %g); richieste %g / %g / %g'
          % (total, tb, tceil, g_em, g_fl, g_har))
    for label in ('emergenza', 'fioritura', 'raccolta'):
        if label in reached:
            i, day = reached[label]
            print('  %-9s giorno %3d (%s)' % (label, i, day.strftime('%d/%m/%Y')))
        else:
            print('  %-9s non raggiunta (%.0f %% della somma)' % (label, 100 * total / g_har))
    if stops_at == 'harvest':
        print('  fine alla raccolta')
    else:
        print('  fine all\'ultimo giorno di meteo misurato (%s), prima della raccolta'
              % measured[-1][0].strftime('%d/%m/%Y'))
    if len(measured) < len(all_rows):
        print('  giorni ripetuti (non misurati) esclusi: dal %s al %s'
              % (all_rows[len(measured)][0].strftime('%d/%m/%Y'),
                 all_rows[-1][0].strftime('%d/%m/%Y')))


def main():
    # any failed check stops the script with an AssertionError (exit status 1)
    weather_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_WEATHER_DIR
    for season in SEASONS:
        build(season, weather_dir)
    return 0


if __name__ == '__main__':
    sys.exit(main())
