"""The peers' one way of timing: the best of some rounds, which a busy machine disturbs least."""

import time


def best(function, rounds):
    times = []
    for _ in range(rounds):
        began = time.perf_counter()
        function()
        times.append(time.perf_counter() - began)
    return min(times)
