// The generator's only source of chance: a counter-based mix of the seed, a stream (what is
// being made) and an index (which row), so a row's values depend on nothing but these three.
// The same seed gives the same data on every machine and engine, and adding rules for one table
// never shifts the values of another.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace seed {

// What a stream of chance is for; its number is part of every row's values, so entries keep
// their numbers.
enum class Stream : quint64 {
    Registration = 1, General = 2, Participating = 3, Pledge = 4, Run = 5, Receipt = 6,
    Donation = 7, Book = 8, Sheet = 9, Cheque = 10, ChequeLine = 11, Lookup = 12,
    Service = 13, ServiceOrder = 14, OrderPayment = 15,
    Wreath = 16, Sacrifice = 17, Commitment = 18, Settlement = 19, Goods = 20, GoodsNote = 21,
};

class Random {
public:
    Random(quint64 seed, Stream stream, quint64 index = 0)
        : m_state(mix(seed ^ mix(quint64(stream) * 0x9E3779B97F4A7C15ull) ^ mix(index + 0x632BE59BD9B4E019ull)))
    {
    }

    quint64 next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        return mix(m_state);
    }
    // 0 .. n-1 (n > 0), without the bias of a remainder.
    qint64 below(qint64 n) { return qint64((unsigned __int128)next() * quint64(n) >> 64); }
    // lo .. hi, both included.
    qint64 between(qint64 lo, qint64 hi) { return lo + below(hi - lo + 1); }
    // True in `percent` of a hundred draws.
    bool percent(double percent) { return double(next() >> 11) * 0x1.0p-53 * 100.0 < percent; }
    // 0 .. 1, excluded.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    // An index below n that favours the low end: low indexes are drawn about `skew` times as
    // often as the middle (old benefactors give more often than new ones).
    qint64 skewedBelow(qint64 n, double skew) { return qMin(n - 1, qint64(n * std::pow(unit(), skew))); }

    template <class T>
    const T& pick(std::span<const T> items)
    {
        return items[size_t(below(qint64(items.size())))];
    }

private:
    static quint64 mix(quint64 z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    quint64 m_state;
};

// A value and how often it is drawn, relative to the others of its table.
template <class T>
struct Share {
    T value;
    int weight;
};

// Draws entries of a table in proportion to a weight member (by default `weight`).
template <class E>
class Weighted {
public:
    explicit Weighted(std::span<const E> entries, int E::*weight = &E::weight) : m_entries(entries)
    {
        int total = 0;
        for (const E& entry : entries)
            m_cumulative.push_back(total += entry.*weight);
    }

    size_t drawIndex(Random& random) const
    {
        const int point = int(random.below(m_cumulative.back()));
        return size_t(std::upper_bound(m_cumulative.begin(), m_cumulative.end(), point) - m_cumulative.begin());
    }
    const E& draw(Random& random) const { return m_entries[drawIndex(random)]; }

private:
    std::span<const E> m_entries;
    std::vector<int> m_cumulative;
};

}
