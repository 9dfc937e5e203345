"""The exceptions of the package: one class per result code of the library."""

from __future__ import annotations

from typing import Any, Dict, Hashable, Optional, Tuple


class WetgasError(Exception):
    """A state or a property that the library could not evaluate.

    Attributes (None where they do not apply):

    code      the library's result code (1 invalid argument, 2 no convergence
              or another failure, 3 not applicable, 4 out of range)
    reason    the library's reason for the failure, a stable number of its
              enum wetgas_reason (WETGAS_REASON_RH_RANGE = 15, ...)
    sentence  the library's sentence for that reason ("the relative humidity
              is outside 0 to 1")
    inputs    the inputs of the state that failed, by name ("tdb", "rh",
              "p" or "z"), in the units of the call
    units     "SI" or "IP"
    property  the name of the property asked for, where one failed on a
              state that was fixed
    index     the position of the first failed state in the broadcast
              inputs (a tuple; () for scalar inputs)
    label     the row label of the first failed row (pandas)
    count     the number of states (rows) that failed
    total     the number of states (rows) evaluated
    """

    code: Optional[int] = None

    def __init__(self, message: str, *, code: Optional[int] = None,
                 reason: Optional[int] = None, sentence: Optional[str] = None,
                 inputs: Optional[Dict[str, float]] = None, units: Optional[str] = None,
                 property: Optional[str] = None, index: Optional[Tuple[int, ...]] = None,
                 label: Optional[Hashable] = None, count: Optional[int] = None,
                 total: Optional[int] = None) -> None:
        super().__init__(message)
        if code is not None:
            self.code = code
        self.reason = reason
        self.sentence = sentence
        self.inputs = inputs
        self.units = units
        self.property = property
        self.index = index
        self.label = label
        self.count = count
        self.total = total

    def _fields(self) -> Dict[str, Any]:
        return dict(self.__dict__)


class InvalidArgumentError(WetgasError, ValueError):
    """An argument the library does not accept: an unknown property name, unit
    system or constant (result 1)."""

    code = 1


class ConvergenceError(WetgasError, ArithmeticError):
    """An iteration did not converge, or another internal failure (result 2)."""

    code = 2


class NotApplicableError(WetgasError, ValueError):
    """The quantity does not apply to the state (result 3)."""

    code = 3


class OutOfRangeError(WetgasError, ValueError):
    """An input, or a quantity derived from the inputs, left its valid range (result 4)."""

    code = 4


class UnitError(InvalidArgumentError):
    """An input whose unit is unknown, or whose values are plainly in another
    unit than the one the call takes them in (kelvin where °C is taken, Pa
    where bar is): stated per input with units={"tdb": "K", ...}, or read
    from a file's units attribute, the values are converted instead."""


class WetgasWarning(UserWarning):
    """Something about the inputs that the results depend on and that the
    caller may not have meant."""


class SupersaturatedWarning(WetgasWarning):
    """States that hold more water vapour than saturated air (relative
    humidity above 1): computed as the gas they describe, as the command
    does without --strict."""


class IceWarning(WetgasWarning):
    """A relative humidity rh met dry bulbs below 0.01 °C, where it is taken
    over ice (weather data give it over liquid water: the input rhw), or a
    dew point tdew below 0.01 °C, which is taken as a frost point."""


class ChunkSizeWarning(WetgasWarning):
    """A dask chunk whose evaluation would need more memory than the set limit."""


# Shown as wetgas.OutOfRangeError, the name they are used by.
for _cls in (WetgasError, InvalidArgumentError, ConvergenceError, NotApplicableError,
             OutOfRangeError, UnitError, WetgasWarning, SupersaturatedWarning, IceWarning,
             ChunkSizeWarning):
    _cls.__module__ = "wetgas"

ERROR_TYPES = {1: InvalidArgumentError, 2: ConvergenceError, 3: NotApplicableError,
               4: OutOfRangeError}


def error_type(code: int) -> type:
    return ERROR_TYPES.get(code, WetgasError)
