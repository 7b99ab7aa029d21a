def build(reg, assets):
    return {}
