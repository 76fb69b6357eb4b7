"""The peers' one way of timing: the best of some rounds, which a busy machine disturbs least;
by the wall clock, or in CPU time (time.process_time) where the benchmark compares CPU time."""

import time


def best(function, rounds, clock=time.perf_counter):
    times = []
    for _ in range(rounds):
        began = clock()
        function()
        times.append(clock() - began)
    return min(times)
