"""Common words for the properties asked most, in lower case with single
spaces: the names a person writes before they know the catalogue's
("enthalpy" for HM, "dew point" for TDEW). Shared by the Python package and
the Calc add-in (shipped in its pythonpath as wetgas_words.py); it imports
nothing."""

WORDS = {
    "dry bulb": "TDB", "dry bulb temperature": "TDB", "temperature": "TDB",
    "wet bulb": "TWB", "wet bulb temperature": "TWB",
    "dew point": "TDEW", "dew point temperature": "TDEW",
    "relative humidity": "RH", "humidity ratio": "W", "mixing ratio": "W",
    "moisture content": "W", "specific humidity": "MW", "enthalpy": "HM",
    "specific enthalpy": "HM", "entropy": "SM", "specific volume": "VM", "volume": "VM",
    "density": "RHO", "absolute humidity": "AH", "vapour pressure": "PW",
    "vapor pressure": "PW", "partial pressure": "PW", "pressure": "P",
    "degree of saturation": "DS", "saturation pressure": "PWS",
}


def words_of(text: str) -> str:
    """A name as the table keys it: lower case, "-" and "_" as spaces, single spaces."""
    return " ".join(text.lower().replace("-", " ").replace("_", " ").split())
